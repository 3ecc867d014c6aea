// The browser's frame callback around the runtime: one runtime frame per animation frame while
// anything moves, none while the game is idle (the time still reaches the runtime's clock).
#pragma once

namespace engine {
class Runtime;
}

namespace platform {

class WebBackend;

// Starts the loop and returns to the browser; the backend and runtime must live on (the entry
// point keeps them for the page's lifetime).
void StartWebLoop(WebBackend& backend, engine::Runtime& runtime);

} // namespace platform
