// Start-up of the .COM: DOS enters at offset 100h with CS = DS = ES = SS
// on the program segment prefix. DOS puts the stack at the top of the
// segment, or of a smaller memory block (DOSBox at FFFEh whatever the
// block); the program keeps its own right after its data, so that it uses
// the memory com.ld gives it and no more. The packer reads that end of the
// program's memory from this first instruction (pack/layout.h).
        .code16
        .section .text.start, "ax"
        .globl _start
_start:
        movw    $__stack_top, %sp
        // The compiled code addresses its stack through ESP, and DOS only
        // promises the low half.
        movzwl  %sp, %esp
        cld
        // DOS loads the image but leaves whatever was in memory past it.
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        // The program's own break handler (clocks.cpp), for the whole run,
        // written into the vector table itself: a DOS call to put it there
        // would be one more place where a break meets the caller's
        // handler. DOS puts the caller's back from the program segment
        // prefix at the exit.
        movw    %cx, %es
        movw    $BreakHandler, %es:0x23 * 4
        movw    %cs, %es:0x23 * 4 + 2
        pushw   %cs
        popw    %es
        calll   ProgramEntry
        // ProgramEntry never returns; should it, end the process cleanly.
        movw    $0x4C00, %ax
        int     $0x21


        .section .note.GNU-stack, "", @progbits
