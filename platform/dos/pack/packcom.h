// The packed .COM as compcom writes it: the unpacker with its last words
// filled in (layout.h), then the program's packed stream.
#ifndef CLKSYNC_DOS_PACK_PACKCOM_H
#define CLKSYNC_DOS_PACK_PACKCOM_H

#include <cstdint>
#include <string>
#include <vector>

namespace lz {

struct PackedCom {
    std::vector<uint8_t> Com;   // the file
    uint16_t NeedParagraphs;    // the memory block it asks for, from the prefix
    uint16_t StreamEnd;         // where the moved stream ends
    size_t StreamLength;
};

// Packs image behind unpacker; false, with why, when the image does not
// start by setting its stack or the layout does not fit in one segment.
bool PackCom(const std::vector<uint8_t> &unpacker, const std::vector<uint8_t> &image,
             PackedCom &packed, std::string &why);

}  // namespace lz

#endif
