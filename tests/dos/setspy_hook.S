// The INT 21h hook of SETSPY and the EXEC call, which both need control of
// the registers that C++ cannot give. The hook runs while the child runs,
// with the child's DS, so it reaches its own data through CS.
        .code16
        .text

        .globl  SpyHandler
SpyHandler:
        cmpb    $0x2B, %ah
        je      1f
        cmpb    $0x2D, %ah
        je      1f
        ljmp    *%cs:SpyOldVector
1:      pushw   %bx
        movw    %cs:SpyNext, %bx
        cmpw    $SpyLogEnd, %bx
        jae     2f
        movw    %ax, %cs:(%bx)
        movw    %cx, %cs:2(%bx)
        movw    %dx, %cs:4(%bx)
        addw    $6, %bx
        movw    %bx, %cs:SpyNext
2:      popw    %bx
        ljmp    *%cs:SpyOldVector

// void SpyInstall(void): saves the INT 21h vector and puts SpyHandler in.
        .globl  SpyInstall
SpyInstall:
        pushl   %ebx
        pushw   %es
        movw    $SpyLog, SpyNext
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, SpyOldVector
        movw    %es, SpyOldVector+2
        movw    $0x2521, %ax
        movw    $SpyHandler, %dx
        int     $0x21
        popw    %es
        popl    %ebx
        retl

// void SpyRemove(void): puts the saved vector back.
        .globl  SpyRemove
SpyRemove:
        pushw   %ds
        movw    $0x2521, %ax
        ldsw    SpyOldVector, %dx
        int     $0x21
        popw    %ds
        retl

// uint16_t SpyExec(const char *path, const void *block): INT 21h 4B00h;
// returns 0, or the DOS error number. Old DOS versions lose every
// register but CS:IP across EXEC, so the stack is put back by hand.
        .globl  SpyExec
SpyExec:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %ds
        pushw   %es
        movw    24(%esp), %dx
        movw    28(%esp), %bx
        movw    %ss, %cs:SavedSs
        movl    %esp, %cs:SavedEsp
        pushw   %ds
        popw    %es
        movw    $0x4B00, %ax
        int     $0x21
        cli
        movw    %cs:SavedSs, %ss
        movl    %cs:SavedEsp, %esp
        sti
        jc      1f
        xorw    %ax, %ax
1:      movzwl  %ax, %eax
        popw    %es
        popw    %ds
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .data
        .globl  SpyNext, SpyLog
SpyNext:        .word   0
SpyOldVector:   .word   0, 0
SavedSs:        .word   0
SavedEsp:       .long   0
        .bss
SpyLog:         .space  6 * 64
SpyLogEnd:

        .section .note.GNU-stack, "", @progbits
