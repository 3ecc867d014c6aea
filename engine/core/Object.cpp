/*
 * Keeps the object tree and its activity in step: each change to parents, order, active flags or
 * components calls Restructured, and those that can switch components on or off then ask the
 * runtime to refresh them. An object sits in exactly one list, its parent's children_ or the
 * runtime's roots_.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Object::Object(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Object::~Object() {
    token_->alive = false;
    for (auto& c : components_)
        c->token_->alive = false;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    runtime_->Restructured();
    runtime_->RefreshActivity(*this);
    // Only switching off can leave tasks running on inactive objects, so switching on skips this.
    if (!active) runtime_->GetScheduler().StopInactiveTasks();
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read before the parent changes, so that the same position can be written back under the new
    // one.
    const Vec3 world = transform.Position();
    runtime_->Restructured();
    auto& from = parent_ ? parent_->children_ : runtime_->roots_;
    std::erase(from, this);
    parent_ = parent;
    (parent ? parent->children_ : runtime_->roots_).push_back(this);
    if (worldPositionStays) transform.SetPosition(world);
    runtime_->RefreshActivity(*this);
    if (!ActiveInHierarchy()) runtime_->GetScheduler().StopInactiveTasks();
}

void Object::SetAsLastSibling() {
    runtime_->Restructured();
    auto& list = parent_ ? parent_->children_ : runtime_->roots_;
    std::erase(list, this);
    list.push_back(this);
}

// Takes one name per pass: "Panel/Title" finds Panel among the children, then Title among Panel's.
// Destroyed children are passed over, so a replacement of the same name is found before the sweep.
// An empty path gives this object itself.
Object* Object::FindChild(std::string_view path) const {
    const Object* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* child : node->children_)
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(node);
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    runtime_->Restructured();
    components_.push_back(std::move(component));
    // A component added to a destroyed object is still owned by it but is dead from the start:
    // handles to it read as absent and Awake never runs.
    if (IsDestroyed()) {
        c.token_->alive = false;
        return;
    }
    runtime_->RefreshComponent(c);
}

} // namespace engine
