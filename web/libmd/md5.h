// The three MD5 calls the game takes from Debian's libmd, for the browser build, where that native
// library cannot be linked. Same names and meaning; the native build never sees this file.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t MD5_DIGEST_LENGTH = 16;

struct MD5_CTX {
    std::uint32_t state[4];
    std::uint64_t count; // bytes taken so far
    std::uint8_t buffer[64];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const std::uint8_t* data, std::size_t size);
void MD5Final(std::uint8_t digest[MD5_DIGEST_LENGTH], MD5_CTX* context);
