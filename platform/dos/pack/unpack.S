// The self-unpacking .COM's own start: DOS loads the packed file at 100h,
// where the program's image has to be rebuilt. The unpacker checks that
// the memory block holds what it and the program need, moves its second
// half and the packed stream up past the image's end (layout.h) and
// rebuilds the image in place from there (the stream's format is in
// lz.h). The program then starts as DOS would have started it: the
// registers as DOS left them, the program segment prefix untouched and the
// direction flag clear; SP is in the block, and the program sets its own.
#include "platform/dos/pack/layout.h"

        .code16
        .section .text.head, "ax"
        .globl _start
_start:
        // The memory first, in 8086 code that needs no stack: the stack DOS
        // gave may lie past the block (DOSBox puts it at FFFEh whatever the
        // block). AX waits in memory meanwhile.
        movw    %ax, SavedAx
        movw    %cs, %ax
        negw    %ax
        addw    0x02, %ax               // paragraphs up to the segment past the block
        cmpw    NeedParagraphs, %ax
        movw    SavedAx, %ax
        jb      NoRoom
        movw    StackTop, %sp
        // The processor, in 8086 code: on an 8086 or a 286 what follows
        // would hang the machine. FLAGS bits 12 to 15 tell: an 8086, 8088,
        // V20 or 80186 always has them set, a 286 in real mode never lets
        // them be set; a 386 keeps what it is given (bit 15 aside). The
        // flags and AX as DOS left them come back afterwards.
        pushf
        pushw   %ax
        pushf
        popw    %ax
        andb    $0x0F, %ah
        pushw   %ax
        popf
        pushf
        popw    %ax
        andb    $0xF0, %ah
        cmpb    $0xF0, %ah
        je      Pre386
        orb     $0xF0, %ah
        pushw   %ax
        popf
        pushf
        popw    %ax
        testb   $0xF0, %ah
        popw    %ax
        jz      Pre386
        popf
        pusha
        cld
        // The second half past where the stream will end, above the file:
        // it copies forwards over nothing still needed.
        movw    $Unpacker, %si
        movw    StreamEnd, %di
        movw    TailLength, %cx
        rep movsb
        // The stream up, from its end down: the two places may overlap.
        movw    StreamLength, %cx
        movw    $(UnpackerEnd - 1), %si
        addw    %cx, %si
        movw    StreamEnd, %di
        decw    %di
        std
        rep movsb
        cld
        leaw    1(%di), %si             // the stream's first byte
        pushw   StreamEnd
        ret
NoRoom:
        // The stream is not needed any more: the stack goes on its last
        // bytes, in the file that DOS loaded, so in the block.
        movw    StreamLength, %sp
        addw    $UnpackerEnd, %sp
        movw    $NoRoomText, %dx
        movb    $NO_ROOM_STATUS, %al
        jmp     Refuse
Pre386:
        movw    $Pre386Text, %dx
        movb    $PRE_386_STATUS, %al
Refuse:
        pushw   %ax
        movb    $0x09, %ah
        int     $0x21
        popw    %ax
        movb    $0x4C, %ah
        int     $0x21

        // From here on the code runs at StreamEnd, which only the packer
        // knows: relative jumps and calls alone. SI holds the stream's
        // address.
        .section .text.unpack, "ax"
        .globl Unpacker
Unpacker:
        movw    $0x100, %di
        movb    $0x80, %bl              // no flag bits left, only the marker
        jmp     Next
Literal:
        movsb
Next:
        call    GetBit
        jnc     Literal
        call    Gamma                   // distance / 256 + 1
        decw    %cx
        movb    %cl, %ch
        lodsb
        movb    %al, %cl
        jcxz    Done
        movw    %cx, %dx
        call    Gamma                   // length - 1
        incw    %cx
        pushw   %si
        movw    %di, %si
        subw    %dx, %si
        rep movsb                       // overlapping copies repeat bytes
        popw    %si
        jmp     Next
Done:
#ifdef UNPACK_DUMP
        // The tests' variant writes the rebuilt image on standard output
        // instead of running it.
        movw    $0x100, %dx
        movw    %di, %cx
        subw    %dx, %cx
        movw    $1, %bx
        movb    $0x40, %ah
        int     $0x21
        movw    $0x4C00, %ax
        int     $0x21
#else
        popa
        pushw   $0x100
        ret
#endif

// CX = G(v), read one bit at a time.
Gamma:
        movw    $1, %cx
1:      call    GetBit
        jnc     2f
        call    GetBit
        adcw    %cx, %cx
        jmp     1b
2:      ret

// CF = the next flag bit. BL shifts the bits out high first; when only the
// marker bit was left, the next flag byte comes in and the marker shifts
// in behind its bits.
GetBit:
        addb    %bl, %bl
        jnz     1f
        lodsb
        adcb    %al, %al
        movb    %al, %bl
1:      ret
UnpackerTail:

        .section .rodata.unpack, "a"
NoRoomText:
        .ascii  "Not enough memory\r\n$"
Pre386Text:
        .ascii  "This program needs a 386 or later\r\n$"

        .section .data.unpack, "aw"
SavedAx:
        .word   0

        // The unpacker's last words (layout.h): the link fills in the
        // first, compcom the others.
        .section .params, "aw"
        .globl  Params
Params:
TailLength:
        .word   UnpackerTail - Unpacker
NeedParagraphs:
        .word   0
StackTop:
        .word   0
StreamLength:
        .word   0
StreamEnd:
        .word   0

        .section .note.GNU-stack, "", @progbits
