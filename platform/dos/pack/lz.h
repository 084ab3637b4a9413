// The packed stream of the self-unpacking .COM. One stream holds bytes in
// the order the 16-bit unpacker reads them: flag bytes, each giving the
// next eight bits (high bit first) and read when the last one runs out, and
// between them the literal and low-distance bytes.
//
//   0 byte                      one literal byte
//   1 G(d/256+1) byte(d%256) G(n-1)
//                               copy n >= 2 bytes from d >= 1 bytes back
//   1 G(1) byte(0)              the end (distance 0)
//
// G(v), v >= 1: for each bit of v after its leading one, high first, a 1
// and the bit; then a 0. Short distances and lengths cost few bits, and the
// 16-bit reader of G is a loop of a few instructions.
#ifndef CLKSYNC_DOS_PACK_LZ_H
#define CLKSYNC_DOS_PACK_LZ_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lz {

// What the 16-bit registers hold: neither a distance nor a length may pass
// 65535.
constexpr uint32_t MaxDistance = 0xFFFF;
constexpr uint32_t MaxLength = 0xFFFF;

// The shortest stream for the image under this format (an optimal parse).
std::vector<uint8_t> Pack(const std::vector<uint8_t> &image);

// The host's model of the 16-bit unpacker, step by step in its registers.
// False when the stream ends early, reaches before the output's start or
// would grow the output past limit.
bool Unpack(const std::vector<uint8_t> &stream, std::vector<uint8_t> &image,
            size_t limit = 1 << 20);

// How far past the image's end the stream must end for the unpacker to
// rebuild the image in the same memory, from the image's start: far enough
// that every byte it writes lies below the next byte of the stream to read.
// 0 for a stream that Unpack refuses.
size_t InPlaceGap(const std::vector<uint8_t> &stream);

}  // namespace lz

#endif
