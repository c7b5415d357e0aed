#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "support/Frames.hpp"

// The whole game scene without a window, driven by taps and keys as a player would.
class ScreenScene : public GameSceneEnvironment {
  protected:
    // Built in `lang` (the system's when empty) and run past the loading screen.
    void Start(const std::string& lang = "") {
        platform::Options o;
        o.lang = lang;
        ASSERT_TRUE(Build(o));
        Run(3.0f);
    }
    // The control of that name on screen, if any.
    engine::Button* Named(const char* name) {
        for (engine::Button* b : scene->FindObjectsOfType<engine::Button>(true))
            if (b->gameObject().name == name && b->gameObject().ActiveInHierarchy()) return b;
        return nullptr;
    }
    void Tap(const char* name) {
        engine::Button* b = Named(name);
        ASSERT_NE(b, nullptr) << name << " is not on screen";
        ASSERT_TRUE(engine::UiRoot::Main()->TapButton(*b)) << name << " cannot be tapped";
        scene->Tick(testing_support::kStep);
    }
    void Key(std::int32_t key) {
        engine::InputEvent e{};
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        engine::UiRoot::Main()->HandleEvent(e);
        scene->Tick(testing_support::kStep);
    }
};
