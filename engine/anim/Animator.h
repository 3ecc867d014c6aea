// Value animation: changes one property of one target towards a value over time.
#pragma once

#include <cstddef>

namespace engine {

class Animator {
public:
    // Advances every running animation: values first, then completions.
    void Update(float deltaTime);
    bool IsAnimating() const;
    std::size_t Count() const;
};

} // namespace engine
