// Weak handles: the one way to refer to an object or component one does not own.
// A handle reads as absent as soon as its target is destroyed, even before memory is released.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

// Shared between a target and every handle to it; the target flips it when destroyed.
struct LifeToken {
    bool alive = true;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::shared_ptr<const LifeToken> token)
        : target_(target), token_(target ? std::move(token) : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get(), other.Token()) {}

    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Handle(); }

    const std::shared_ptr<const LifeToken>& Token() const { return token_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

// A handle to anything that carries a life token (objects and components do).
template <class T> Handle<T> HandleTo(T* target) {
    return target ? Handle<T>(target, target->LifeTokenOf()) : Handle<T>();
}

// The same component handle, cast down to a derived class when it is one.
template <class To, class From> Handle<To> HandleCast(const Handle<From>& from) {
    return Handle<To>(dynamic_cast<To*>(from.Get()), from.Token());
}

} // namespace engine
