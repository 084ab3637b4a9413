// Where the self-unpacking .COM keeps things in its 64 KiB segment, shared
// by the 16-bit unpacker (unpack.S) and the host packer (compcom.cpp).
//
// DOS loads the packed file at 100h. The unpacker copies itself and the
// packed stream to UNPACK_AT, out of the way of the image it rebuilds from
// 100h upwards, and the copy must end below UNPACK_TOP, under the stack
// that DOS puts at the top of the segment. The packer refuses an image or
// a packed file too large for this layout.
#ifndef CLKSYNC_DOS_PACK_LAYOUT_H
#define CLKSYNC_DOS_PACK_LAYOUT_H

#define UNPACK_AT 0xA000
#define UNPACK_TOP 0xFF00
// The unpacker asks for a whole segment, in paragraphs from the PSP.
#define UNPACK_PARAGRAPHS 0x1000

// The exit statuses of a machine the program cannot run on: too little
// memory for the unpacker, a processor before the 386.
#define NO_ROOM_STATUS 255
#define PRE_386_STATUS 254

#endif
