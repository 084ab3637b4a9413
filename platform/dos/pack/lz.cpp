// The packer's parse and the host's model of the 16-bit unpacker. The
// format is in lz.h.
#include "platform/dos/pack/lz.h"

#include <algorithm>
#include <cstddef>

namespace lz {

namespace {

// Bits of G(v).
uint32_t GammaBits(uint32_t v)
{
    uint32_t bits = 1;
    while (v > 1) {
        bits += 2;
        v >>= 1;
    }
    return bits;
}

uint32_t MatchBits(uint32_t distance, uint32_t length)
{
    return 1 + GammaBits(distance / 256 + 1) + 8 + GammaBits(length - 1);
}

// Writes bits into flag bytes that it reserves in the stream at the moment
// the unpacker will read them: when the bit before used up the last one.
class Writer {
public:
    void Bit(unsigned bit)
    {
        if (used_ == 8) {
            flags_ = out_.size();
            out_.push_back(0);
            used_ = 0;
        }
        if (bit)
            out_[flags_] |= (uint8_t)(0x80 >> used_);
        used_++;
    }
    void Gamma(uint32_t v)
    {
        int top = 31;
        while (!(v >> top))
            top--;
        for (int i = top - 1; i >= 0; i--) {
            Bit(1);
            Bit((v >> i) & 1);
        }
        Bit(0);
    }
    void Byte(uint8_t byte) { out_.push_back(byte); }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
    size_t flags_ = 0;
    unsigned used_ = 8;
};

// Lengths up to this are all weighed; past it only the longest, which
// keeps long runs from making the parse quadratic.
constexpr uint32_t AllLengths = 64;
// Distances below this keep their match lengths from one position to the
// next, for the same reason.
constexpr uint32_t NearDistances = 64;

}  // namespace

std::vector<uint8_t> Pack(const std::vector<uint8_t> &image)
{
    const size_t n = image.size();
    // cost[i]: the fewest bits for image[i..]; the choice made there, as a
    // distance (0 for a literal) and a length.
    std::vector<uint64_t> cost(n + 1, 0);
    std::vector<uint32_t> distance(n, 0), length(n, 1);

    // The earlier positions with the same two bytes, nearest first.
    std::vector<int64_t> previous(n, -1), head(65536, -1);
    for (size_t i = 0; i + 1 < n; i++) {
        unsigned key = image[i] << 8 | image[i + 1];
        previous[i] = head[key];
        head[key] = (int64_t)i;
    }
    uint32_t near[NearDistances] = {};  // match length at i for distance d

    for (size_t i = n; i-- > 0;) {
        uint32_t cap = (uint32_t)std::min<size_t>(n - i, MaxLength);
        for (uint32_t d = NearDistances - 1; d >= 1; d--) {
            near[d] = (i >= d && image[i] == image[i - d])
                          ? std::min(near[d] + 1, cap) : 0;
        }
        cost[i] = 9 + cost[i + 1];
        uint32_t longest = 1;
        for (int64_t j = previous[i]; j >= 0 && longest < cap; j = previous[j]) {
            uint32_t d = (uint32_t)(i - j);
            if (d > MaxDistance)
                break;
            uint32_t l;
            if (d < NearDistances) {
                l = near[d];
            } else {
                l = 0;
                while (l < cap && image[i + l] == image[j + l])
                    l++;
            }
            if (l <= longest)
                continue;
            for (uint32_t k = longest + 1; k <= l; k++) {
                if (k > AllLengths && k < l)
                    k = l;
                uint64_t c = MatchBits(d, k) + cost[i + k];
                if (c < cost[i]) {
                    cost[i] = c;
                    distance[i] = d;
                    length[i] = k;
                }
            }
            longest = l;
        }
    }

    Writer out;
    for (size_t i = 0; i < n; i += length[i]) {
        if (distance[i] == 0) {
            out.Bit(0);
            out.Byte(image[i]);
        } else {
            out.Bit(1);
            out.Gamma(distance[i] / 256 + 1);
            out.Byte((uint8_t)distance[i]);
            out.Gamma(length[i] - 1);
        }
    }
    out.Bit(1);
    out.Gamma(1);
    out.Byte(0);
    return out.Take();
}

namespace {

// The unpacker's registers: SI reads the stream, BL holds the flag bits
// left with a marker bit below them, CX counts.
struct Machine {
    const std::vector<uint8_t> &stream;
    size_t si = 0;
    uint8_t bl = 0x80;
    bool ok = true;

    uint8_t Lodsb()
    {
        if (si >= stream.size()) {
            ok = false;
            return 0;
        }
        return stream[si++];
    }
    // add bl,bl / jnz / lodsb / adc al,al / mov bl,al
    unsigned GetBit()
    {
        unsigned carry = bl >> 7;
        bl = (uint8_t)(bl << 1);
        if (bl != 0)
            return carry;
        uint8_t al = Lodsb();
        unsigned next = al >> 7;
        bl = (uint8_t)(al << 1 | carry);
        return next;
    }
    uint16_t Gamma()
    {
        uint16_t cx = 1;
        while (ok && GetBit())
            cx = (uint16_t)(cx * 2 + GetBit());
        return cx;
    }
};

// The model's run; ahead, when given, gets the most bytes the output has
// ever held beyond the stream bytes read, at any write.
bool Run(const std::vector<uint8_t> &stream, std::vector<uint8_t> &image, size_t limit,
         long *ahead)
{
    Machine m{stream};
    image.clear();
    auto written = [&] {
        if (ahead)
            *ahead = std::max(*ahead, (long)image.size() - (long)m.si);
    };
    while (m.ok) {
        if (!m.GetBit()) {
            uint8_t byte = m.Lodsb();
            if (!m.ok || image.size() >= limit)
                return false;
            image.push_back(byte);
            written();
            continue;
        }
        uint16_t cx = (uint16_t)(m.Gamma() - 1);
        cx = (uint16_t)((cx & 0xFF) << 8 | m.Lodsb());
        if (!m.ok)
            return false;
        if (cx == 0)
            return true;
        uint16_t dx = cx;
        cx = (uint16_t)(m.Gamma() + 1);
        if (!m.ok || dx > image.size() || image.size() + cx > limit)
            return false;
        for (; cx > 0; cx--) {
            image.push_back(image[image.size() - dx]);
            written();
        }
    }
    return false;
}

}  // namespace

bool Unpack(const std::vector<uint8_t> &stream, std::vector<uint8_t> &image,
            size_t limit)
{
    return Run(stream, image, limit, nullptr);
}

// The stream ends gap bytes past the image's end and starts S bytes before
// that; at the write that makes the output n bytes long, with r stream
// bytes read, the byte written (at n - 1) must lie below the next byte to
// read (at N + gap - S + r): gap >= n - r + S - N.
size_t InPlaceGap(const std::vector<uint8_t> &stream)
{
    std::vector<uint8_t> image;
    long ahead = -(long)stream.size();  // no write at all: no gap
    if (!Run(stream, image, 1 << 20, &ahead))
        return 0;
    long gap = ahead + (long)stream.size() - (long)image.size();
    return gap > 0 ? (size_t)gap : 0;
}

}  // namespace lz
