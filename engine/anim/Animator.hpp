#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// Parameter store of an animated figure. The renderer poses the figure from it; game
// code only sets parameters. A trigger stays set until something consumes or resets it.
class Animator : public Component {
  public:
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True once per SetTrigger: reads and clears it. Figures ask for each of their
    // triggers every frame and mostly none is set: that answer needs no look-up.
    bool ConsumeTrigger(std::string_view name) { return triggersSet_ > 0 && ConsumeSet(name); }

    // Layers are named when authored; weights are 0..1.
    int AddLayer(std::string name, float weight = 0.0f);
    int GetLayerIndex(std::string_view name) const;  // -1 when there is none
    void SetLayerWeight(int index, float weight);
    float GetLayerWeight(int index) const;

    // Seconds of animation played, in game time times `speed`, for the pose.
    float PlayTime() const { return time_; }

  protected:
    void Update() override;

  private:
    enum class Type { Bool, Int, Float, Trigger };
    struct Param {
        std::string name;
        Type type;
        float value;
    };
    struct Layer {
        std::string name;
        float weight;
    };
    Param* FindParam(std::string_view name, Type type);
    const Param* FindParam(std::string_view name, Type type) const;
    Param& Ensure(std::string_view name, Type type);
    bool ConsumeSet(std::string_view name);

    std::vector<Param> params_;
    int triggersSet_ = 0;  // triggers among params_ now set; only the trigger calls change it
    std::vector<Layer> layers_;
    float time_ = 0;
};

}  // namespace engine
