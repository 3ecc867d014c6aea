// Carries calls from whatever thread the ads SDK raises them on to the main thread, where they run
// in the next frame in the order they arrived. Closing the relay (or destroying it) drops every
// call not yet run and every later one, so an SDK that is late never reaches a unit that is gone.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace Orvik::AdMob {

class MainThreadRelay {
public:
    // Without a queue every call is dropped.
    explicit MainThreadRelay(engine::MainThreadQueue* queue);
    ~MainThreadRelay();
    MainThreadRelay(const MainThreadRelay&) = delete;
    MainThreadRelay& operator=(const MainThreadRelay&) = delete;

    // Any thread.
    void Post(std::function<void()> work) const;

    // A handler for the SDK: each call, from any thread, posts `fn` with copies of its arguments.
    template <class... Args, class Fn> std::function<void(Args...)> Bind(Fn fn) const {
        return [line = line_, fn = std::move(fn)](Args... args) {
            Post(line, [fn, saved = std::make_tuple(std::decay_t<Args>(args)...)] { std::apply(fn, saved); });
        };
    }

    // Main thread. Waits for a post in progress on another thread, then nothing more gets through.
    void Close();
    bool IsOpen() const;

private:
    struct Line {
        mutable std::mutex mutex;
        engine::MainThreadQueue* queue;
        bool open = true;
    };
    static void Post(const std::shared_ptr<Line>& line, std::function<void()> work);

    std::shared_ptr<Line> line_;
};

} // namespace Orvik::AdMob
