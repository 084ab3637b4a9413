/*
 * Builds the self-unpacking file in memory. The image is packed and unpacked again as a check,
 * then the addresses of the moved stream and both stacks are worked out and written into the
 * unpacker's last words. The checks all come before the first write to packed, so a refusal leaves
 * it untouched.
 */
#include "platform/dos/pack/packcom.h"

#include <algorithm>

#include "platform/dos/pack/layout.h"
#include "platform/dos/pack/lz.h"

namespace lz {

namespace {

uint16_t Word(const std::vector<uint8_t> &bytes, size_t at)
{
    return (uint16_t)(bytes[at] | bytes[at + 1] << 8);
}

void SetWord(std::vector<uint8_t> &bytes, size_t at, uint32_t value)
{
    bytes[at] = (uint8_t)value;
    bytes[at + 1] = (uint8_t)(value >> 8);
}

}  // namespace

bool PackCom(const std::vector<uint8_t> &unpacker, const std::vector<uint8_t> &image,
             PackedCom &packed, std::string &why)
{
    if (unpacker.size() < PARAMS_SIZE) {
        why = "the unpacker is too short for its last words";
        return false;
    }
    // Three bytes are the opcode and its 16-bit operand, which is read below as the program's
    // stack top.
    if (image.size() < 3 || image[0] != START_SP_OPCODE) {
        why = "the image does not start by setting its stack";
        return false;
    }
    std::vector<uint8_t> stream = Pack(image), again;
    if (!Unpack(stream, again) || again != image) {
        why = "the packed stream does not give the image back";
        return false;
    }
    // A refusal's stack goes on the stream's last bytes: a short stream
    // gets bytes after it that are never read.
    size_t gap = InPlaceGap(stream);
    // A 50-byte stream gets 14 more bytes. The gap was measured without them, so pad is added to
    // the stream's end too, which keeps the part that is read at least gap bytes past the image.
    size_t pad = stream.size() < REFUSAL_STACK ? REFUSAL_STACK - stream.size() : 0;
    stream.resize(stream.size() + pad);
    size_t params = unpacker.size() - PARAMS_SIZE;
    uint32_t tail = Word(unpacker, params + PARAM_TAIL_LENGTH);
    uint32_t fileEnd = 0x100 + (uint32_t)(unpacker.size() + stream.size());
    // Past the image by the gap, and never below the stream's place in the
    // file, which is copied from its end down.
    uint32_t streamEnd = std::max(0x100 + (uint32_t)(image.size() + gap + pad), fileEnd);
    uint32_t unpackTop = streamEnd + tail + UNPACK_STACK;
    uint32_t programTop = Word(image, 1);
    // Rounded up to whole paragraphs: a top of 1234h needs 124h of them, and the stack top becomes
    // 1240h.
    uint32_t need = (std::max(unpackTop, programTop) + 15) / 16;
    // The stack top is stored in one 16-bit word, so need * 16 must not reach 10000h.
    if (need * 16 > 0xFFF0) {
        why = "the image, its stack and the unpacker's work pass one segment";
        return false;
    }
    packed.Com = unpacker;
    SetWord(packed.Com, params + PARAM_NEED_PARAGRAPHS, need);
    SetWord(packed.Com, params + PARAM_STACK_TOP, need * 16);
    SetWord(packed.Com, params + PARAM_STREAM_LENGTH, (uint32_t)stream.size());
    SetWord(packed.Com, params + PARAM_STREAM_END, streamEnd);
    packed.Com.insert(packed.Com.end(), stream.begin(), stream.end());
    packed.NeedParagraphs = (uint16_t)need;
    packed.StreamEnd = (uint16_t)streamEnd;
    packed.StreamLength = stream.size();
    return true;
}

}  // namespace lz
