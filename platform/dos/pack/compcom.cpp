// compcom UNPACKER IMAGE OUT: writes OUT, a .COM that rebuilds the flat
// program IMAGE in memory and runs it: the UNPACKER (unpack.S as a flat
// binary) followed by the packed stream. It refuses what the unpacker's
// memory layout (layout.h) cannot hold, and checks its own stream by
// unpacking it again before writing anything.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/pack/layout.h"
#include "platform/dos/pack/lz.h"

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

    std::vector<uint8_t> stream = lz::Pack(image), again;
    if (!lz::Unpack(stream, again) || again != image)
        return Fail("the packed stream does not give the image back");

    size_t file = unpacker.size() + stream.size();
    // The image is rebuilt from 100h up and must stay below the copy of
    // the stream that it is read from; the file itself must end below the
    // copy, which it is copied from forwards; and the copy must end below
    // the stack.
    if (0x100 + image.size() > UNPACK_AT)
        return Fail("the image reaches the unpacker's copy at UNPACK_AT");
    if (0x100 + file > UNPACK_AT)
        return Fail("the packed file reaches its copy at UNPACK_AT");
    if (UNPACK_AT + file > UNPACK_TOP)
        return Fail("the copy of the packed file passes UNPACK_TOP");

    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write((const char *)unpacker.data(), (std::streamsize)unpacker.size());
    out.write((const char *)stream.data(), (std::streamsize)stream.size());
    out.close();
    if (!out)
        return Fail(std::string("cannot write ") + argv[3]);
    std::printf("%s: %zu bytes from %zu (unpacker %zu, stream %zu)\n", argv[3],
                file, image.size(), unpacker.size(), stream.size());
    return 0;
}
