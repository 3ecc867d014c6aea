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
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), token,
                                     [](const Entry& e, Token t) { return e.token < t; });
    if (at == entries_.end() || at->token != token || at->removed) return;
    at->removed = true;
    at->handler = nullptr; // what it holds goes now, not at the sweep
    ++removed_;
    SweepWhenWorthIt();
}

bool Event::HasHandlers() const {
    return HandlerCount() > 0;
}

std::size_t Event::HandlerCount() const {
    return entries_.size() - removed_;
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
    if (--raising_ == 0) SweepWhenWorthIt();
}

void Event::SweepWhenWorthIt() {
    if (raising_ == 0 && removed_ > 0 && removed_ * 2 >= entries_.size()) Sweep();
}

void Event::Sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
}

} // namespace Brisvan
