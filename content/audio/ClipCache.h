// A rendered clip kept in one file, so a sound that takes tens of milliseconds to make is made
// once per machine. The file is a small header (magic, format, sample rate, the recipe key of the
// sound, sample count, MD5 of the samples) and the samples as little-endian float32. A file that is
// missing, made from another recipe or damaged is rendered afresh and replaced; a damaged one is
// a log line, never a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Brisvan::Sound {

class ClipCache {
public:
    enum class Status { Read, Missing, Stale, Damaged };
    struct Loaded {
        Status status = Status::Missing;
        engine::AudioClip clip; // when Read
        std::string reason;     // when Damaged or Stale
    };

    static constexpr std::uint32_t kFormat = 1;
    static constexpr std::size_t kHeaderBytes = 48;

    ClipCache(std::filesystem::path file, std::uint64_t recipeKey)
        : file_(std::move(file)), key_(recipeKey) {}

    const std::filesystem::path& File() const { return file_; }

    Loaded Read(const std::string& clipName) const;
    // Through a temporary file and a rename, so a reader never meets half a file. False, with a
    // log line, when the folder cannot be written.
    bool Write(const engine::AudioClip& clip) const;
    // The cached clip; nothing, with a log line for a stale or damaged file, when it must be
    // rendered again.
    std::optional<engine::AudioClip> Cached(const std::string& clipName) const;
    // The cached clip, or `render()` stored for next time.
    engine::AudioClip LoadOrRender(const std::string& clipName,
                                   const std::function<engine::AudioClip()>& render) const;

private:
    std::filesystem::path file_;
    std::uint64_t key_;
};

} // namespace Brisvan::Sound
