#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A reference the authoring must have set (a field, a singleton). A missing one is an
// authoring error: it stops the operation with "<owner>: <what> is not set" in the log,
// and the frame loop goes on.
template <class T>
T& Required(T* p, const std::string& owner, const char* what) {
    if (!p) throw std::runtime_error(owner + ": " + what + " is not set");
    return *p;
}

}  // namespace engine
