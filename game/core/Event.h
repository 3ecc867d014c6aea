// A multicast event: parameterless handlers called in the order they were added. Components add
// a handler when they become active and remove it by its token when they become inactive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Brisvan {

class Event {
public:
    using Handler = std::function<void()>;
    // Unique across every event of the program, so removing from the wrong event is harmless.
    using Token = std::uint64_t;

    // An empty handler is not added (token 0).
    Token Add(Handler handler);
    void Remove(Token token);
    bool HasHandlers() const;
    std::size_t HandlerCount() const;

    // Calls every handler once. A handler added while the event is being raised waits for the
    // next raise; one removed before its turn is not called.
    void Invoke();

private:
    struct Entry {
        Token token;
        Handler handler;
        bool removed = false;
    };
    // Drops the removed entries once they are as many as the live ones, so a removal costs a
    // search and, spread out, a share of one pass: a screen that switches off thousands of
    // handlers in a row stays linear.
    void SweepWhenWorthIt();
    void Sweep();

    std::vector<Entry> entries_; // in token order: tokens only grow
    std::size_t removed_ = 0;    // entries marked removed, still in the list
    int raising_ = 0;            // > 0 while Invoke walks the list: removals only mark
};

} // namespace Brisvan
