// MD5 as RFC 1321 defines it: 64-byte blocks, four rounds of sixteen steps.
#include "md5.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// n must be 1 to 31, since 0 would shift by 32, which is undefined; kShift stays within 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(|sin(i + 1)| x 2^32), the RFC's table.
const std::array<std::uint32_t, 64>& Constants() {
    // Built on the first call and reused. The sine of a non-zero whole number of radians is never
    // exactly 1 or -1, so each product fits in 32 bits.
    static const std::array<std::uint32_t, 64> table = [] {
        std::array<std::uint32_t, 64> t{};
        for (int i = 0; i < 64; ++i)
            t[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
        return t;
    }();
    return table;
}

void Transform(std::uint32_t state[4], const std::uint8_t block[64]) {
    std::uint32_t m[16];
    // Reads words lowest byte first whatever the host's byte order: bytes 01 02 03 04 give
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    const auto& k = Constants();
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // Each round picks its own mixing function f and message word order g; step 17, for
        // example, uses word (5 * 17 + 1) % 16 = 6.
        if (i < 16) {
            f = (b & c) | (~b & d), g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d), g = (7 * i) % 16;
        }
        // The old d becomes a only at the end, because the sum for b still needs the old a.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + k[i] + m[g], kShift[i]);
        a = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}

} // namespace

void MD5Init(MD5_CTX* context) {
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count = 0;
}

// Bytes short of a full block wait in the buffer. With 60 waiting and 10 arriving, 4 complete the
// block and 6 are kept.
void MD5Update(MD5_CTX* context, const std::uint8_t* data, std::size_t size) {
    std::size_t have = context->count % 64;
    context->count += size;
    if (have > 0) {
        const std::size_t take = std::min<std::size_t>(64 - have, size);
        std::memcpy(context->buffer + have, data, take);
        data += take, size -= take, have += take;
        if (have < 64) return;
        Transform(context->state, context->buffer);
    }
    for (; size >= 64; data += 64, size -= 64)
        Transform(context->state, data);
    std::memcpy(context->buffer, data, size);
}

void MD5Final(std::uint8_t digest[MD5_DIGEST_LENGTH], MD5_CTX* context) {
    // Taken before padding, because MD5Update adds the padding to count too.
    const std::uint64_t bits = context->count * 8;
    static const std::uint8_t kPad[64] = {0x80};
    const std::size_t have = context->count % 64;
    // Pads to 56 bytes modulo 64, leaving room for the 8-byte length: 3 waiting bytes take 53
    // more, while 60 take 60 and spill into a second block.
    MD5Update(context, kPad, have < 56 ? 56 - have : 120 - have);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    MD5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(context->state[i] >> (8 * j));
}
