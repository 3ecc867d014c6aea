// Routes the pointer to the UI: the hit test and button presses and clicks.
#pragma once

namespace engine {

class Runtime;

class EventSystem {
public:
    // Runs in the input step of each frame, after the input state is read.
    void Process(Runtime& runtime);
};

} // namespace engine
