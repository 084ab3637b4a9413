// The self-unpacking .COM's own start: DOS loads the packed file at 100h,
// where the program's image has to be rebuilt, so the unpacker first copies
// its second half and the packed stream up to UNPACK_AT and unpacks from
// there (the stream's format is in lz.h). The program then starts as DOS
// would have started it: the registers as DOS left them, SP where it was,
// the program segment prefix untouched and the direction flag clear.
#include "platform/dos/pack/layout.h"

        .code16
        .section .text.head, "ax"
        .globl _start
_start:
        // The processor first, in 8086 code: on an 8086 or a 286 what
        // follows would hang the machine. FLAGS bits 12 to 15 tell: an
        // 8086, 8088, V20 or 80186 always has them set, a 286 in real mode
        // never lets them be set; a 386 keeps what it is given (bit 15
        // aside). The flags and AX as DOS left them come back afterwards.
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
        // The copy and the stack above it need the whole segment; a smaller
        // memory block would have the copy overwrite whatever lies past it.
        movw    0x02, %ax               // the segment past the memory block
        movw    %cs, %dx
        subw    %dx, %ax
        cmpw    $UNPACK_PARAGRAPHS, %ax
        jb      NoRoom
        // A fixed length, whatever the stream's: what the copy takes past
        // the end of the file is never read.
        movw    $Unpacker, %si
        movw    $UNPACK_AT, %di
        movw    $(UNPACK_TOP - UNPACK_AT), %cx
        pushw   %di
        rep movsb
        ret
NoRoom:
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

        // From here on the code runs at UNPACK_AT: only relative jumps and
        // calls, and PackedHigh, the stream's address there.
        .section .text.unpack, "ax"
        .globl Unpacker
Unpacker:
        movw    $PackedHigh, %si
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

        .section .rodata.unpack, "a"
NoRoomText:
        .ascii  "Not enough memory\r\n$"
Pre386Text:
        .ascii  "This program needs a 386 or later\r\n$"

        .globl  UnpackAt
        .set    UnpackAt, UNPACK_AT

        .section .note.GNU-stack, "", @progbits
