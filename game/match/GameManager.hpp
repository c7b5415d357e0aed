#pragma once
#include "engine/core/Component.hpp"

// Holds the flag that lets the runner move and starts the background music.
class GameManager : public engine::Component {
  public:
    static GameManager* instance;
    bool isStart = false;
    // The runner moves while this is set: from the walk start to the finish line.
    bool isMove = false;
    float spinReward = 0;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
