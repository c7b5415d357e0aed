#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// A scene singleton: the first copy to wake takes the static `instance`, a later copy
// destroys its own object, and the holder empties the slot when it goes. Derive as
// `class X : public Singleton<X>`, or `Singleton<X, Base>` over another component
// class. A class with an Awake or OnDestroy of its own calls this one's first.
template <class T, class Base = Component>
class Singleton : public Base {
  public:
    static inline T* instance = nullptr;

  protected:
    void Awake() override {
        Base::Awake();
        if (!instance) instance = static_cast<T*>(this);
        if (instance != this) Destroy(&this->gameObject());
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        Base::OnDestroy();
    }
};

}  // namespace engine
