/*
 * Keeps each piece of work on the heap while a browser timer holds its raw pointer, then runs it
 * once.
 */
#include "platform/web/WebTimers.h"

#include <emscripten/eventloop.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/services/Log.h"

namespace platform {
namespace {

void RunOnce(void* data) {
    // Owned before the call, so the work is freed even when it throws.
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
    try {
        if (*work) (*work)();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Web: delayed work failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("Web: delayed work failed");
    }
}

} // namespace

void AfterSeconds(double seconds, std::function<void()> work) {
    auto* owned = new std::function<void()>(std::move(work));
    // Milliseconds: 0.25 s becomes 250; a negative or NaN delay becomes 0.
    emscripten_set_timeout(RunOnce, seconds > 0 ? seconds * 1000 : 0, owned);
}

} // namespace platform
