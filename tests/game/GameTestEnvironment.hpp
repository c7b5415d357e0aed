#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/ProcessState.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/TempDir.hpp"

// Every test starts and ends with what the game keeps for the whole process as a fresh
// process has it (game/ProcessState.hpp), in a fresh data root with a seeded generator,
// and the log kept so that tests can check what was reported.
class GameTestEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetProcessState();
        platform::SetDataRoot(dir.Path().string());
        platform::PreferenceStore::Global().Load(platform::PrefsPath());
        engine::Random::Seed(1);
        previousSink_ = platform::SetLogSink([this](platform::LogLevel level, std::string_view m) {
            log.emplace_back(level, std::string(m));
        });
    }
    void TearDown() override {
        platform::SetLogSink(std::move(previousSink_));
        // Unsaved preferences go too, so nothing is flushed into a removed folder at exit.
        game::ResetProcessState();
    }

    bool Logged(platform::LogLevel level, const std::string& part) const {
        for (const auto& [l, text] : log)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    int CountLogged(const std::string& exact) const {
        int n = 0;
        for (const auto& entry : log)
            if (entry.second == exact) ++n;
        return n;
    }

    TempDir dir;
    std::vector<std::pair<platform::LogLevel, std::string>> log;

  private:
    platform::LogSink previousSink_;
};
