#pragma once

// The keep-first rule of persistent scene objects: the first live instance survives scene loads,
// and any later copy destroys its whole object as soon as it is created.

#include "engine/Object.h"
#include "engine/Runtime.h"

namespace SingletonRule
{

// Applies the rule for a component that keeps its own static instance. Returns true when self is
// the instance afterwards, false when self's object has been destroyed as a duplicate.
// An instance whose object is being destroyed this frame already counts as gone, so a
// replacement made in the same frame takes its place instead of destroying itself.
template <class T> bool KeepFirst(engine::Ref<T>& instance, T& self)
{
    T* current = instance.Get();
    if (current == nullptr || current->IsPendingDestroy())
    {
        instance = engine::Ref<T>(&self);
        engine::Runtime::Current().Scenes().MakePersistent(&self.GetObject());
        return true;
    }
    if (current != &self)
    {
        engine::Object::Destroy(&self.GetObject());
        return false;
    }
    return true;
}

} // namespace SingletonRule

// Base of a persistent singleton component T (T derives from SingletonTemplate<T>). A derived
// class that needs its own created hook calls SingletonTemplate<T>::OnCreated() first and goes on
// only when IsInstance() holds.
template <class T> class SingletonTemplate : public engine::Component
{
  public:
    // The one live instance; reads as absent once it is destroyed.
    static inline engine::Ref<T> instance;

    bool IsInstance() const { return instance.Get() == static_cast<const T*>(this); }

  protected:
    void OnCreated() override { SingletonRule::KeepFirst(instance, static_cast<T&>(*this)); }
};
