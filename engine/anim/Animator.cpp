#include "engine/anim/Animator.h"

namespace engine {

void Animator::Update(float) {}
bool Animator::IsAnimating() const { return false; }
std::size_t Animator::Count() const { return 0; }

} // namespace engine
