// IEEE 754 double arithmetic for a 386 without a coprocessor: the entry
// points that g++ calls under -msoft-float, by libgcc's names and its
// conventions (arguments on the stack, popped by the caller, a double
// coming back in EDX:EAX). Round to nearest, ties to even, with
// subnormals. NaN results follow the SSE unit of the machine the tests run
// on: a NaN operand comes back quieted (the first one if both are), an
// invalid operation gives the default NaN FFF8000000000000h.
//
// Written by hand because the compiler's 64-bit code is several times as
// large in 16-bit mode. The same text builds as 32-bit code for the host
// tests (SOFTFLOAT_HOST32), so it uses nothing that differs between the
// two modes but the frame register: in the .COM, [BP+n] needs no
// address-size prefix.
//
// A finite operand at work is a 64-bit significand M in EDX:EAX and an
// exponent E in ESI, worth M * 2^(E - 1085). Unpacked, the leading bit is
// bit 62, which leaves room for the carry of a sum, and E is the biased
// exponent; a subnormal has E = 1 and no leading bit.

#ifdef SOFTFLOAT_HOST32
        .code32
#define FP %ebp
#define SETFP movl %esp, %ebp
#define SETFP_BELOW leal 4(%esp), %ebp
#define RESETSP movl %ebp, %esp
#define NEAR 4
#else
        .code16
#define FP %bp
#define SETFP movw %sp, %bp
#define SETFP_BELOW movw %sp, %bp; incw %bp; incw %bp
#define RESETSP movw %bp, %sp
#define NEAR 2
#endif

// The frame after PUSHAL. The slots of ESP, EDX, ECX and EAX are free:
// POPAL skips the first, and the others hold nothing the caller keeps.
#define SCRATCH 12(FP)
#define RESULT_HI 20(FP)
#define SIGN 24(FP)
#define RESULT_LO 28(FP)
#define A_LO 36(FP)
#define A_HI 40(FP)
#define B_LO 44(FP)
#define B_HI 48(FP)

// What KEYS gives for an infinity; above it are the NaNs.
#define INF_KEY 0xFFE00000

        .section .text.softfloat, "ax"

        .globl __subdf3
__subdf3:
        pushal
        movl    $0x80000000, %edi
        jmp     1f
        .globl __adddf3
__adddf3:
        pushal
        xorl    %edi, %edi
1:      call    load
        // A difference is the sum with the negation. A NaN keeps its own
        // sign all the same: NaN results come from the untouched arguments.
        xorl    %edi, %ecx
        call    keys
        call    nans
        cmpl    $INF_KEY, %esi
        jne     2f
        cmpl    %esi, %edi
        jne     finish                  // infinity plus a finite number
        xorl    %edx, %ecx
        js      default_nan             // infinities of opposite signs
        jmp     finish
2:      cmpl    $INF_KEY, %edi
        jne     3f
        call    swap
        jmp     finish
        // The larger magnitude goes first: its sign is the result's, and
        // the difference of the significands cannot go below zero.
3:      movl    %edx, %esi
        addl    %esi, %esi
        movl    %ecx, %edi
        addl    %edi, %edi
        cmpl    %ebx, %eax
        sbbl    %edi, %esi
        jnc     4f
        call    swap
4:      movl    %edx, SIGN
        movl    %ecx, SCRATCH
        call    swap
        call    unpack
        movl    %esi, %edi
        call    swap
        call    unpack
        negl    %edi
        addl    %esi, %edi
        call    swap
        call    shift_right
        call    swap
        movl    SIGN, %edi
        xorl    SCRATCH, %edi
        js      5f
        addl    %ebx, %eax
        adcl    %ecx, %edx
        jmp     round_pack
        // x - x is +0 when rounding to nearest.
5:      subl    %ebx, %eax
        sbbl    %ecx, %edx
        movl    %edx, %edi
        orl     %eax, %edi
        jnz     round_pack
        movl    %edi, SIGN
        jmp     round_pack

        .globl __muldf3
__muldf3:
        pushal
        call    load
        movl    %edx, SIGN
        xorl    %ecx, SIGN
        call    keys
        call    nans
        // Infinity times zero is invalid, times anything else infinite;
        // zero times a finite number is zero.
        cmpl    %edi, %esi
        jb      1f
        xchgl   %edi, %esi
1:      cmpl    $INF_KEY, %edi
        jne     2f
        testl   %esi, %esi
        jz      default_nan
        jmp     infinity
2:      testl   %esi, %esi
        jz      zero
        call    unpack
        call    normalise
        movl    %eax, A_LO
        movl    %edx, A_HI
        movl    %esi, SCRATCH
        call    swap
        call    unpack
        call    normalise
        movl    %eax, B_LO
        movl    %edx, B_HI
        addl    %esi, SCRATCH
        // Both significands in [2^63, 2^64): the top half of the 128-bit
        // product, with the bits below it folded into its lowest bit.
        mull    A_LO
        movl    %eax, %edi
        movl    %edx, %ebx
        xorl    %ecx, %ecx
        xorl    %esi, %esi
        movl    A_LO, %eax
        mull    B_HI
        call    accumulate
        movl    A_HI, %eax
        mull    B_LO
        call    accumulate
        movl    A_HI, %eax
        mull    B_HI
        addl    %eax, %ecx
        adcl    %edx, %esi
        orl     %ebx, %edi
        setnz   %al
        orb     %al, %cl
        movl    %ecx, %eax
        movl    %esi, %edx
        movl    SCRATCH, %esi
        subl    $1021, %esi
        // Falls through.

// Rounds and packs M at E, either anywhere and M possibly zero, with the
// sign of SIGN, and returns it.
round_pack:
        movl    %edx, %ecx
        orl     %eax, %ecx
        jz      zero
        call    normalise
        testl   %esi, %esi
        jns     1f
        // Below the normal range: to the subnormal position, where E is 0.
        movl    %esi, %edi
        negl    %edi
        call    shift_right
        xorl    %esi, %esi
1:      cmpl    $0x7FE, %esi
        jge     infinity
        movl    %eax, %ecx
        andl    $0x7FF, %ecx
        shrdl   $11, %edx, %eax
        shrl    $11, %edx
        // The leading bit adds itself to the exponent, so E + 1 is packed,
        // and a carry out of the rounding moves on into the exponent, up
        // to infinity, by itself.
        shll    $20, %esi
        addl    %esi, %edx
        cmpl    $0x400, %ecx
        jb      sign
        ja      2f
        testb   $1, %al
        jz      sign
2:      addl    $1, %eax
        adcl    $0, %edx
        jmp     sign
infinity:
        movl    $0x7FF00000, %edx
        xorl    %eax, %eax
        jmp     sign
zero:
        xorl    %eax, %eax
        cltd
sign:
        movl    SIGN, %ecx
        andl    $0x80000000, %ecx
        orl     %ecx, %edx
        jmp     finish

default_nan:
        movl    $0xFFF80000, %edx
        xorl    %eax, %eax
// Returns EDX:EAX from any depth of helpers.
finish:
        RESETSP
        movl    %eax, RESULT_LO
        movl    %edx, RESULT_HI
        popal
        retl

// The frame of the caller's caller, A in EDX:EAX and B in ECX:EBX.
load:
        SETFP_BELOW
        movl    A_LO, %eax
        movl    A_HI, %edx
        movl    B_LO, %ebx
        movl    B_HI, %ecx
        ret

swap:
        xchgl   %eax, %ebx
        xchgl   %edx, %ecx
        ret

// ESI and EDI: 2 * |high word| + (low word != 0) of A and of B, which is
// 0 for a zero, INF_KEY for an infinity and above it for a NaN.
keys:
        movl    %edx, %esi
        cmpl    $1, %eax
        cmc
        adcl    %esi, %esi
        movl    %ecx, %edi
        cmpl    $1, %ebx
        cmc
        adcl    %edi, %edi
        ret

// Returns the first NaN argument quieted, if there is one.
nans:
        cmpl    $INF_KEY, %esi
        ja      1f
        cmpl    $INF_KEY, %edi
        jbe     2f
        movl    B_LO, %eax
        movl    B_HI, %edx
1:      orl     $0x00080000, %edx
        jmp     finish
2:      ret

// EDX:EAX (finite, the sign ignored) to M and E.
unpack:
        movl    %edx, %esi
        shll    $1, %esi
        shrl    $21, %esi
        shldl   $12, %eax, %edx
        shll    $12, %eax
        cmpl    $1, %esi
        cmc
        rcrl    $1, %edx
        rcrl    $1, %eax
        shrl    $1, %edx
        rcrl    $1, %eax
        cmpl    $1, %esi
        adcl    $0, %esi
        ret

// M (not zero) shifted up to bit 63, E following.
normalise:
        testl   %edx, %edx
        js      1f
        shll    $1, %eax
        rcll    $1, %edx
        decl    %esi
        jmp     normalise
1:      ret

// EDX:EAX shifted right by EDI (not below 0) bits, any bit shifted out
// kept in the lowest one so that rounding still sees it.
shift_right:
        decl    %edi
        js      1f
        shrl    $1, %edx
        rcrl    $1, %eax
        jnc     shift_right
        orb     $1, %al
        jmp     shift_right
1:      ret

accumulate:
        addl    %eax, %ebx
        adcl    %edx, %ecx
        adcl    $0, %esi
        ret

        .globl __negdf2
__negdf2:
        popl    %ecx
        popl    %eax
        popl    %edx
        pushl   %edx
        pushl   %eax
        pushl   %ecx
        xorl    $0x80000000, %edx
        retl

// Toward zero; NaN and values outside int32 give INT32_MIN, as the SSE
// unit's cvttsd2si does.
        .globl __fixdfsi
__fixdfsi:
        pushal
        SETFP
        movl    A_LO, %eax
        movl    A_HI, %edx
        call    unpack
        // M's high word has the units at bit 30.
        movl    $1053, %ecx
        subl    %esi, %ecx
        jl      2f
        xorl    %eax, %eax
        cmpl    $31, %ecx
        jae     finish
        shrl    %cl, %edx
        movl    %edx, %eax
        testb   $0x80, 43(FP)
        jz      finish
        negl    %eax
        jmp     finish
        // From 2^31 up nothing fits but -2^31 itself, whose bits are those
        // of the invalid result.
2:      movl    $0x80000000, %eax
        jmp     finish

        .globl __floatsidf
__floatsidf:
        pushal
        SETFP
        movl    A_LO, %edx
        movl    %edx, SIGN
        testl   %edx, %edx
        jns     1f
        negl    %edx
1:      xorl    %eax, %eax
        movl    $1053, %esi
        jmp     round_pack

// The comparisons. Each returns a value whose relation to 0 is the answer;
// an unordered pair must make the asked relation false (and != true).
// COMPARE gives -1, 0 or 1 in EAX, or the carry flag for an unordered
// pair. Ordering the bit patterns as sign and magnitude integers orders
// the numbers, with -0 and +0 equal.
        .section .text.softfloat.compare, "ax"
compare:
        pushal
        SETFP
        movl    36 + NEAR(FP), %eax
        movl    40 + NEAR(FP), %edx
        movl    44 + NEAR(FP), %ebx
        movl    48 + NEAR(FP), %ecx
        call    keys
        cmpl    $INF_KEY, %esi
        ja      3f
        cmpl    $INF_KEY, %edi
        ja      3f
        call    ordered_key
        call    swap
        call    ordered_key
        subl    %eax, %ebx
        sbbl    %edx, %ecx
        jl      1f
        orl     %ebx, %ecx
        setnz   %al
        movzbl  %al, %eax
        jmp     2f
1:      orl     $-1, %eax
2:      movl    %eax, 28(FP)
        popal
        ret
3:      popal
        stc
        ret

// EDX:EAX as a signed integer in the order of the numbers.
ordered_key:
        testl   %edx, %edx
        jns     1f
        andl    $0x7FFFFFFF, %edx
        negl    %eax
        adcl    $0, %edx
        negl    %edx
1:      ret

        .section .text.softfloat.lt, "ax"
        .globl __ltdf2, __ledf2, __eqdf2, __nedf2
__ltdf2:
__ledf2:
__eqdf2:
__nedf2:
        call    compare
        jnc     1f
        movl    $1, %eax
1:      retl

        .section .text.softfloat.gt, "ax"
        .globl __gtdf2, __gedf2
__gtdf2:
__gedf2:
        call    compare
        jnc     1f
        sbbl    %eax, %eax
1:      retl

        .section .text.softfloat.unord, "ax"
        .globl __unorddf2
__unorddf2:
        call    compare
        sbbl    %eax, %eax
        negl    %eax
        retl

        .section .note.GNU-stack, "", @progbits
