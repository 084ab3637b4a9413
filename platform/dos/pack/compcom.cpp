// compcom UNPACKER IMAGE OUT: writes OUT, a .COM that rebuilds the flat
// program IMAGE in memory and runs it: the UNPACKER (unpack.S as a flat
// binary, its last words filled in) followed by the packed stream
// (packcom.h). It refuses what the unpacker's memory layout (layout.h)
// cannot hold, and checks its own stream by unpacking it again before
// writing anything.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/pack/packcom.h"

namespace {

bool Read(const char *path, std::vector<uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad() && in.is_open();
}

int Fail(const std::string &why)
{
    std::fprintf(stderr, "compcom: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return Fail("usage: compcom UNPACKER IMAGE OUT");
    std::vector<uint8_t> unpacker, image;
    if (!Read(argv[1], unpacker) || unpacker.empty())
        return Fail(std::string("cannot read ") + argv[1]);
    if (!Read(argv[2], image))
        return Fail(std::string("cannot read ") + argv[2]);

    lz::PackedCom packed;
    std::string why;
    if (!lz::PackCom(unpacker, image, packed, why))
        return Fail(why);

    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write((const char *)packed.Com.data(), (std::streamsize)packed.Com.size());
    out.close();
    if (!out)
        return Fail(std::string("cannot write ") + argv[3]);
    std::printf("%s: %zu bytes from %zu (unpacker %zu, stream %zu), needs %u bytes\n",
                argv[3], packed.Com.size(), image.size(), unpacker.size(),
                packed.StreamLength, packed.NeedParagraphs * 16u);
    return 0;
}
