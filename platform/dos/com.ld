/* A flat .COM image: DOS loads the file at offset 100h of its segment,
   right after the program segment prefix, and jumps to its first byte.
   The link writes ELF, because ld collects unused sections only for ELF
   output; objcopy then takes the flat image out of it. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The command tail that DOS leaves in the program segment prefix. */
PspCommandTail = 0x80;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    /* The stack, last: start.S points SP at its top, the end of the
       memory the program uses. Its deepest call chain takes about 1.4 KiB
       (g++ -fcallgraph-info=su); the rest is for the BIOS and interrupts. */
    __stack_top = ALIGN(__bss_end, 16) + 0x1000;
    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr)
        *(.debug*) *(.fini_array*) *(.dtors*)
    }
}

/* Nothing runs static constructors here. */
ASSERT(SIZEOF(.init_array) == 0, "static constructors are not supported")
ASSERT(__stack_top <= 0xFFF0, "image too large for one segment")
