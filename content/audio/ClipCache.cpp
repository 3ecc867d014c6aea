/*
 * Stores one clip as a header and raw samples, and hands it back only if every check passes. Read
 * sorts the file into a status and fills the clip only on success; Cached turns that status into a
 * clip or a log line, and LoadOrRender falls back to rendering and then calls Write. Encode and
 * Read must agree on the header's byte offsets and on hashing the samples in their little-endian
 * form. The object holds only a path and a key, so each call goes to the disk afresh.
 */
#include "content/audio/ClipCache.h"

#include <md5.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/services/Log.h"

namespace Brisvan::Sound {
namespace {

constexpr char kMagic[8] = {'B', 'R', 'V', 'S', 'O', 'U', 'N', 'D'};
constexpr std::size_t kMd5Bytes = 16;

// Little-endian whatever the machine, so a cache copied between machines still reads.
template <class T> void Put(std::string& out, T value) {
    // Lowest byte first: the 32-bit value 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
// Nothing here checks the length, so the caller must hold at least sizeof(T) bytes from `at`
// onwards; Read does, as it fills the whole header first.
template <class T> T Get(const std::string& in, std::size_t at) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

// std::bit_cast, which the browser build's C++ library lacks.
[[maybe_unused]] std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::array<unsigned char, kMd5Bytes> Digest(const char* bytes, std::size_t size) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(bytes), size);
    std::array<unsigned char, kMd5Bytes> digest{};
    MD5Final(digest.data(), &context);
    return digest;
}

std::string Encode(const engine::AudioClip& clip, std::uint64_t key) {
    std::string payload;
    // On a little-endian machine the floats already have the file's byte order and are copied in
    // one block; elsewhere they go through Put one by one.
    if constexpr (std::endian::native == std::endian::little) {
        payload.resize(clip.samples.size() * 4);
        std::memcpy(payload.data(), clip.samples.data(), payload.size());
    } else {
        payload.reserve(clip.samples.size() * 4);
        for (float s : clip.samples)
            Put(payload, BitsOf(s));
    }
    // Byte offsets: magic 0, format 8, rate 12, key 16, sample count 24, digest 32, samples from
    // 48, which is kHeaderBytes. Read uses the same offsets as plain numbers, so a changed field
    // means changing both and raising kFormat.
    std::string out(kMagic, sizeof kMagic);
    Put(out, ClipCache::kFormat);
    Put(out, static_cast<std::uint32_t>(clip.sampleRate));
    Put(out, key);
    Put(out, static_cast<std::uint64_t>(clip.samples.size()));
    const auto digest = Digest(payload.data(), payload.size());
    out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return out + payload;
}

} // namespace

ClipCache::Loaded ClipCache::Read(const std::string& clipName) const {
    Loaded loaded;
    std::error_code ec;
    // The status is still Missing here, which Cached passes over without a log line. An error
    // while looking also counts as missing, since exists then gives false.
    if (!std::filesystem::exists(file_, ec)) return loaded;
    const auto damaged = [&](std::string reason) {
        loaded.status = Status::Damaged;
        loaded.reason = std::move(reason);
        // Drops samples that may already have been read, so a damaged result never carries part of
        // a clip.
        loaded.clip = {};
        return loaded;
    };
    // Opening a pipe would wait for a writer and a device would read without end.
    if (!std::filesystem::is_regular_file(file_, ec)) return damaged("not a regular file");
    // Opened at its end, so the position is the file's size; the seek to 0 below must come before
    // the first read.
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) return damaged("unreadable");
    std::string header(kHeaderBytes, '\0');
    in.seekg(0);
    if (static_cast<std::size_t>(size) < kHeaderBytes || !in.read(header.data(), kHeaderBytes) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return damaged("not a sound cache");
    // Tested before the rate, length and checksum, so a file from another format or recipe is
    // reported as stale even if the rest of it would not pass.
    if (Get<std::uint32_t>(header, 8) != kFormat || Get<std::uint64_t>(header, 16) != key_) {
        loaded.status = Status::Stale;
        loaded.reason = "made from another recipe";
        return loaded;
    }
    const auto rate = Get<std::uint32_t>(header, 12);
    const auto count = Get<std::uint64_t>(header, 24);
    // Cannot wrap below zero, because files shorter than the header were turned away above.
    const auto payload = static_cast<std::size_t>(size) - kHeaderBytes;
    if (rate == 0 || rate > 384000) return damaged("bad sample rate");
    // The count is held against the real file size before the resize, so a corrupt count cannot
    // ask for a huge allocation. With 4001 payload bytes, 4001 / 4 gives 1000 and would match a
    // count of 1000; the remainder test catches the odd byte.
    if (count != payload / 4 || payload % 4 != 0) return damaged("wrong length");

    // Straight into the clip's samples: no second copy of a clip of megabytes.
    loaded.clip.samples.resize(count);
    char* bytes = reinterpret_cast<char*>(loaded.clip.samples.data());
    if (!in.read(bytes, static_cast<std::streamsize>(payload))) return damaged("unreadable");
    // Hashed before any byte swap, because Encode hashes the little-endian bytes.
    const auto digest = Digest(bytes, payload);
    if (std::memcmp(digest.data(), header.data() + 32, kMd5Bytes) != 0) return damaged("checksum mismatch");
    if constexpr (std::endian::native != std::endian::little)
        for (float& sample : loaded.clip.samples) {
            unsigned char b[4];
            std::memcpy(b, &sample, 4);
            std::swap(b[0], b[3]), std::swap(b[1], b[2]);
            std::memcpy(&sample, b, 4);
        }
    // A matching checksum over wild samples would be a writer's fault; still never play them.
    for (float s : loaded.clip.samples)
        if (!std::isfinite(s) || std::abs(s) > 1) return damaged("sample out of range");
    loaded.clip.name = clipName;
    loaded.clip.sampleRate = static_cast<int>(rate);
    loaded.status = Status::Read;
    return loaded;
}

bool ClipCache::Write(const engine::AudioClip& clip) const {
    std::error_code ec;
    // An error here is not examined: if the folder is still absent, opening the temporary file
    // fails and is reported below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    // Beside the final file, so the rename stays within one folder.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = Encode(clip, key_);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so that a full disk shows in the stream's state tested next.
        out.flush();
        if (!out) {
            engine::Log::Warning("Sound cache: cannot write " + temp.string() +
                                 "; the sound is made again next run");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream went out of scope above, so the temporary file is closed before it takes the
    // final name.
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        engine::Log::Warning("Sound cache: cannot replace " + file_.string() + " (" + ec.message() +
                             "); the sound is made again next run");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<engine::AudioClip> ClipCache::Cached(const std::string& clipName) const {
    Loaded loaded = Read(clipName);
    if (loaded.status == Status::Read) return std::move(loaded.clip);
    if (loaded.status == Status::Damaged)
        engine::Log::Warning("Sound cache: " + file_.string() + " is damaged (" + loaded.reason +
                             "); rendering it again");
    else if (loaded.status == Status::Stale)
        engine::Log::Write("Sound cache: " + file_.string() + " is " + loaded.reason +
                           "; rendering it again");
    return std::nullopt;
}

engine::AudioClip ClipCache::LoadOrRender(const std::string& clipName,
                                          const std::function<engine::AudioClip()>& render) const {
    if (auto cached = Cached(clipName)) return std::move(*cached);
    engine::AudioClip clip = render();
    clip.name = clipName;
    // The result is ignored on purpose: a failed write only costs another rendering. Samples must
    // be finite and within -1 to 1, or Read will refuse the stored file next time.
    Write(clip);
    return clip;
}

} // namespace Brisvan::Sound
