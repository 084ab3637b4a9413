// Where the self-unpacking .COM keeps things in the memory block DOS gave
// it, shared by the 16-bit unpacker (unpack.S) and the host packer
// (compcom.cpp, packcom.cpp).
//
// DOS loads the packed file at 100h: the unpacker, then the packed stream.
// The program's image is rebuilt in place, from 100h upwards, out of the
// stream moved up to end a few bytes past where the image will end: far
// enough that every byte is written below the next byte of the stream to
// be read (lz::InPlaceGap). Offsets from the program segment prefix:
//
//   100h            the image as it is rebuilt, then its .bss and stack
//   StreamEnd - S   the stream (S bytes), moved up from the end down
//   StreamEnd       the unpacker's second half, which does the rebuilding
//   ...             the unpacker's stack, UNPACK_STACK bytes at least
//   StackTop        the end of all of it, NeedParagraphs from the prefix
//
// The program's own need, the end of its stack, comes from its first
// instruction, `mov $__stack_top, %sp` (start.S): START_SP_OPCODE and the
// word after it. The memory the unpacker asks for is the larger of the two
// ends, so the program, once started, stays in it too. The unpacker reads
// the block's size from the word at offset 2 of the program segment prefix
// (the segment past the block) and refuses a smaller block before it
// writes anything; it never uses the stack DOS gave it, which DOSBox puts
// at FFFEh whatever the size of the block.
#ifndef CLKSYNC_DOS_PACK_LAYOUT_H
#define CLKSYNC_DOS_PACK_LAYOUT_H

// The unpacker's stack: its registers, two calls deep, and interrupts.
#define UNPACK_STACK 0x100

// The unpacker ends with five words. The link fills in the first, the
// length of the unpacker's second half; compcom the others: the block the
// unpacker needs in paragraphs from the prefix, the top of its stack, the
// stream's length, and where the stream ends once moved.
#define PARAMS_SIZE 10
#define PARAM_TAIL_LENGTH 0
#define PARAM_NEED_PARAGRAPHS 2
#define PARAM_STACK_TOP 4
#define PARAM_STREAM_LENGTH 6
#define PARAM_STREAM_END 8

// mov imm16, %sp: the program's first instruction.
#define START_SP_OPCODE 0xBC

// A refusal keeps its stack on the stream's last bytes, in the file DOS
// loaded: compcom makes the stream at least this long, with bytes after
// its end.
#define REFUSAL_STACK 0x40

// The exit statuses of a machine the program cannot run on: too little
// memory for the unpacker, a processor before the 386.
#define NO_ROOM_STATUS 255
#define PRE_386_STATUS 254

#endif
