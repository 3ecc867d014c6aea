// An object of the scene: a name, an active flag, a transform, a parent with ordered children,
// and the ordered components it owns. The runtime owns every object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

class Object {
public:
    Object(Runtime& runtime, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Transform transform{*this};

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyed() const { return !token_->alive; }
    const std::shared_ptr<const LifeToken>& LifeTokenOf() const { return tokenView_; }
    Handle<Object> GetHandle() { return HandleTo(this); }

    Runtime& GetRuntime() const { return *runtime_; }

    Object* Parent() const { return parent_; }
    Object* Root();
    const std::vector<Object*>& Children() const { return children_; }
    // Moves this object under a new parent (nullptr: a root). Keeps local values unless
    // worldPositionStays, which keeps the world position instead.
    void SetParent(Object* parent, bool worldPositionStays = false);
    void SetAsLastSibling();
    // A direct child by name, or a path of names joined by '/'.
    Object* FindChild(std::string_view path) const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Only components with a per-frame step of their own are stepped each frame.
        static_cast<Component*>(raw)->steps_ = StepsEachFrame<T>::value;
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : children_)
            if (!child->IsDestroyed())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (Object* child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    Runtime* runtime_;
    std::string name_;
    bool activeSelf_ = true;
    bool keptAlive_ = false;
    bool stepsDone_ = false; // deactivation and destruction steps have run
    bool released_ = false;
    std::uint64_t refreshedIn_ = 0; // the runtime's last end of a build that refreshed it
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::shared_ptr<const LifeToken> tokenView_ = token_;
};

} // namespace engine

namespace engine {
template <class T> T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
} // namespace engine
