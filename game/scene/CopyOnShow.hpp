#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

// Spawns a fresh copy of `piece` under its object each time the object is shown, and
// drops the one before: a set piece that plays once per copy plays again on every level
// that shows it.
class CopyOnShow final : public engine::Component {
  public:
    engine::Template piece;
    engine::Vec3 localPosition;

    engine::GameObject* Current() const { return copy_.Get(); }

  protected:
    void OnEnable() override;

  private:
    engine::Ref<engine::GameObject> copy_;
};
