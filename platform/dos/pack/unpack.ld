/* The unpacker that heads the packed .COM. It is linked at 100h, where DOS
   loads it; its second half runs after it has moved to UnpackAt, where the
   packed stream follows it from PackedHigh. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.head))
        KEEP(*(.text.unpack))
    }
    .rodata : { *(.rodata .rodata.*) }
    UnpackerEnd = .;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame) }
}

PackedHigh = UnpackAt + (UnpackerEnd - Unpacker);
