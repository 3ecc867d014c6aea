// A multicast event: any number of handlers, raised in the order they subscribed. Main thread only.
// A handler may subscribe or unsubscribe (itself or others) while the event is being raised: an
// unsubscribed handler is not called again, a new one first hears the next raise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvik::AdMob {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        if (!handler) return 0;
        entries_.push_back({nextToken_, std::move(handler), true});
        return nextToken_++;
    }
    // False when the token names no live subscription.
    bool Unsubscribe(Token token) {
        for (auto& e : entries_)
            if (e.token == token && e.live) {
                e.live = false;
                Sweep();
                return true;
            }
        return false;
    }
    bool HasSubscribers() const {
        return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
    }

    void Raise(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            // A copy: the handler may subscribe another and so move the list.
            Handler handler = entries_[i].handler;
            handler(args...);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    // Entries are dropped only once no raise is walking the list.
    void Sweep() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int depth_ = 0;
};

} // namespace Orvik::AdMob
