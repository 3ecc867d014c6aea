// The platform log: one line per message, always valid UTF-8 (bad bytes become U+FFFD). The
// backend chooses where lines go (stderr on a desktop); tests capture them. Safe to call from any
// thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug: what only a developer reads (each service's start, each ad and haptic); standard error
// shows it when verbose.
enum class LogLevel { Info, Warning, Error, Debug };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(std::string_view line) { Emit(LogLevel::Info, line); }
    static void Debug(std::string_view line) { Emit(LogLevel::Debug, line); }
    static void Warning(std::string_view line) { Emit(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Emit(LogLevel::Error, line); }
    static void Emit(LogLevel level, std::string_view line);

    // Where lines go when no capture is open; empty restores the default (standard error).
    static void SetSink(Sink sink);
    // Stops lines reaching standard error (captures still see them), for quiet test runs.
    static void SetQuiet(bool quiet);
    // Debug lines reach standard error too (captures and sinks see them either way).
    static void SetVerbose(bool verbose);
};

// Records the lines written while it lives, the last `keep` of them, so a capture open for a whole
// session stays small (captures nest; each sees every line).
class LogCapture {
public:
    static constexpr std::size_t kKeptLines = 500;

    explicit LogCapture(std::size_t keep = kKeptLines);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Oldest first.
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    std::size_t keep_;
    std::deque<std::string> lines_;
};

} // namespace engine
