/*
 * Messages of every level go through Emit, which copies them into the open captures and then hands
 * them to the sink or, with none set, to standard error. One mutex guards the settings, the list
 * of captures and the lines inside them, so LogCapture's methods take it too. A capture joins the
 * list when constructed and leaves it when destroyed, which keeps the raw pointers there valid.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool quiet = false;
    bool verbose = false;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on the first call, so a line logged while another static object is constructed finds
    // it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}

} // namespace

void Log::Emit(LogLevel level, std::string_view line) {
    // Lines carry paths, library messages and file contents: made valid here, once for every reader.
    const std::string text = ValidUtf8(line);
    auto& s = State();
    // Held while the sink runs, and not recursive: a sink must not call Log or use a LogCapture
    // itself.
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) {
        // With a keep of 0 the next line would call pop_front on an empty deque, which is
        // undefined.
        if (c->keep_ == 0) continue;
        if (c->lines_.size() == c->keep_) c->lines_.pop_front();
        c->lines_.push_back(text);
    }
    // An open capture does not hold the line back from here, and quiet and verbose have no say
    // once a sink is set.
    if (s.sink)
        s.sink(level, text);
    else if (!s.quiet && (level != LogLevel::Debug || s.verbose))
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

LogCapture::LogCapture(std::size_t keep) : keep_(keep) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    // Copied under the lock, so the caller can walk the result while other threads go on logging.
    return {lines_.begin(), lines_.end()};
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

} // namespace engine
