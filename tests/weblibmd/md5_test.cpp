// The browser build's stand-in for libmd's MD5, built natively on its own (without libmd, whose
// names it shares): the RFC 1321 test suite, and input fed in pieces of every size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "md5.h"

namespace {

// Returns the digest as lower-case hex. A `piece` of 0 means one update with the whole text; an
// empty text makes no update at all, so Init is followed directly by Final.
std::string Hex(const std::string& text, std::size_t piece = 0) {
    MD5_CTX context;
    MD5Init(&context);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (piece == 0) piece = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += piece)
        MD5Update(&context, bytes + at, std::min(piece, text.size() - at));
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char two[3];
    for (std::uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

TEST(WebMd5, TheRfcSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(Hex(text), want) << '"' << text << '"';
}

TEST(WebMd5, PiecesGiveTheSameDigestAsOneUpdate) {
    std::string text;
    // 7 and 26 share no factor, so the letters repeat only after 26 steps, out of line with the
    // 64-byte blocks. The 300 bytes make four full blocks and 44 bytes over.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i * 7 % 26);
    const std::string whole = Hex(text);
    // The sizes lie around 64, MD5's block length, and 56, where the padding's length field
    // begins, so pieces end before, on and after a block's edge.
    for (std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u})
        EXPECT_EQ(Hex(text, piece), whole) << piece;
}

} // namespace
