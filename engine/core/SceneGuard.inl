#pragma once
#include <exception>
#include <string>

#include "platform/Log.hpp"

namespace engine {

template <class F>
bool Scene::Guard(const std::string& who, const char* what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        platform::LogError(who + ": " + what + " failed: " + e.what());
    } catch (...) {
        platform::LogError(who + ": " + what + " failed");
    }
    return false;
}

}  // namespace engine
