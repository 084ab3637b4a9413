/* The unpacker that heads the packed .COM. It is linked at 100h, where DOS
   loads it; its second half (.text.unpack) runs after it has moved past
   the stream's new end, and the words that compcom fills in (.params) end
   it. */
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
    .data : {
        *(.data .data.*)
        KEEP(*(.params))
    }
    UnpackerEnd = .;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame) }
}

ASSERT(UnpackerEnd - Params == 10, "the unpacker must end with its five words")
