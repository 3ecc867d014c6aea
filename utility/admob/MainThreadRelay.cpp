/*
 * Moves work to the main-thread queue and drops it once the relay is closed. The open flag is
 * checked twice under the lock, when work is posted and when it runs, so a Close() in between
 * still stops it.
 */
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

MainThreadRelay::MainThreadRelay(engine::MainThreadQueue* queue) : line_(std::make_shared<Line>()) {
    line_->queue = queue;
    line_->open = queue != nullptr;
}

MainThreadRelay::~MainThreadRelay() {
    Close();
}

void MainThreadRelay::Post(std::function<void()> work) const {
    Post(line_, std::move(work));
}

void MainThreadRelay::Post(const std::shared_ptr<Line>& line, std::function<void()> work) {
    std::lock_guard lock(line->mutex);
    if (!line->open) return;
    // The queued call shares ownership of the line, so its mutex outlives the relay.
    line->queue->Post([line, work = std::move(work)] {
        {
            std::lock_guard again(line->mutex);
            if (!line->open) return;
        }
        // Run unlocked: the work may close this very relay.
        work();
    });
}

void MainThreadRelay::Close() {
    std::lock_guard lock(line_->mutex);
    line_->open = false;
}

bool MainThreadRelay::IsOpen() const {
    std::lock_guard lock(line_->mutex);
    return line_->open;
}

} // namespace Orvik::AdMob
