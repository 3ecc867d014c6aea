// How the game reaches its one manager or controller of a class: X::Instance() finds the live
// component, caches a weak handle to it, and for the kept-alive classes marks its object to
// survive scene loads. WithInstance<X>(fn) is the one way to call through an accessor that may
// find nothing: the call is skipped with one log line naming the class.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/services/Log.h"

namespace Brisvan {

enum class Lifetime { SceneBound, KeptAlive };

// Mixed into a component class T:  class LevelManager : public engine::Component,
//                                                       public SingleInstance<LevelManager> {...};
template <class T, Lifetime L = Lifetime::SceneBound> class SingleInstance {
public:
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return nullptr;
        // Asked every frame by screens that lack one: the search walks every object, so a miss
        // holds until the scene changes.
        if (rt->Structure() == missedAt) return nullptr;
        T* found = rt->FindObjectOfType<T>();
        instance = engine::HandleTo(found);
        missedAt = found ? 0 : rt->Structure();
        if (found && L == Lifetime::KeptAlive) rt->KeepAlive(&found->GetObject());
        return found;
    }

protected:
    static inline engine::Handle<T> instance;
    static inline std::uint64_t missedAt = 0;
};

template <class T, class Fn> void WithInstance(Fn&& fn) {
    if (T* target = T::Instance())
        std::forward<Fn>(fn)(*target);
    else
        engine::Log::Warning("No " + engine::SimpleTypeName<T>() + " instance: call skipped");
}

// The same, for a call that answers: `fallback` when there is no instance.
template <class T, class R, class Fn> R WithInstanceOr(R fallback, Fn&& fn) {
    if (T* target = T::Instance()) return std::forward<Fn>(fn)(*target);
    engine::Log::Warning("No " + engine::SimpleTypeName<T>() + " instance: call skipped");
    return fallback;
}

} // namespace Brisvan
