// Generic single-instance bases of the utility library. SingletonInstance finds or creates the
// object named after its class and keeps it alive; TinySingletonInstance only finds it.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace Orvik::Singleton {

class Singleton : public engine::Component {
public:
    // Writes "Orv:: Initialize <object name>...". An override calls the base first.
    virtual void Initialize();
};

class TinySingleton : public engine::Component {
public:
    virtual void Initialize();
};

namespace detail {
// The T component of the active object named after T, or nullptr.
template <class T> T* FindNamed(engine::Runtime& rt) {
    engine::Object* o = rt.Find(engine::SimpleTypeName<T>());
    return o ? o->GetComponent<T>() : nullptr;
}
} // namespace detail

template <class T> class SingletonInstance : public Singleton {
public:
    // Finds the object named after T, or creates it with a T component and initialises it; either
    // way the object survives scene loads.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return nullptr;
        T* found = detail::FindNamed<T>(*rt);
        if (!found) {
            engine::Object* o = rt->CreateObject(engine::SimpleTypeName<T>());
            found = o->AddComponent<T>();
            instance = engine::HandleTo(found);
            found->Initialize();
        }
        instance = engine::HandleTo(found);
        rt->KeepAlive(&found->GetObject());
        return found;
    }

protected:
    static inline engine::Handle<T> instance;
};

template <class T> class TinySingletonInstance : public TinySingleton {
public:
    // Finds the object named after T; creates nothing and keeps nothing alive.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return nullptr;
        instance = engine::HandleTo(detail::FindNamed<T>(*rt));
        return instance.Get();
    }

protected:
    static inline engine::Handle<T> instance;
};

} // namespace Orvik::Singleton
