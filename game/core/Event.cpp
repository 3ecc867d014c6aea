#include "game/core/Event.h"

#include <algorithm>

namespace Brisvan {
namespace {
Event::Token nextToken = 1; // main thread only, like every event
}

Event::Token Event::Add(Handler handler) {
    if (!handler) return 0;
    const Token token = nextToken++;
    entries_.push_back({token, std::move(handler)});
    return token;
}

void Event::Remove(Token token) {
    for (Entry& e : entries_)
        if (e.token == token) e.removed = true;
    if (raising_ == 0) Sweep();
}

bool Event::HasHandlers() const {
    return HandlerCount() > 0;
}

std::size_t Event::HandlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void Event::Invoke() {
    ++raising_;
    // By index and up to the count at the start: handlers may add to the list while it runs.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // A copy, so a handler that removes itself does not destroy the function it runs in.
        const Handler handler = entries_[i].handler;
        handler();
    }
    if (--raising_ == 0) Sweep();
}

void Event::Sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

} // namespace Brisvan
