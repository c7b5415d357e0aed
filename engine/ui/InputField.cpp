/*
 * Edits a UTF-8 string by whole code points and tells listeners about it. Typing goes through
 * SetText and deletion straight to Changed, so both reach the change listeners; ending the edit
 * notifies a separate list.
 */
#include "engine/ui/InputField.hpp"

#include <cmath>

#include "engine/core/Scene.hpp"

namespace engine {

namespace {
std::size_t CountCodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::SetText(const std::string& text) {
    // Equal text stops here, so a listener that sets the same text again does not recurse.
    if (text == text_) return;
    text_ = text;
    Changed();
}

void InputField::TypeText(const std::string& utf8) {
    std::string next = text_;
    // Append code point by code point so the limit never splits one.
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (characterLimit && CountCodePoints(next) >= characterLimit) break;
        next.append(utf8, i, len);
        i += len;
    }
    SetText(next);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte: 61 C3 A9 is cut at index 1, leaving 61.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    Changed();
}

void InputField::EndEdit() {
    focused_ = false;
    // Copied so that a listener may add listeners during the loop; focus is already off when they
    // run.
    auto listeners = onEndEdit_;
    for (auto& fn : listeners) Scene::Guard(Name(), "end edit", [&] { fn(text_); });
}

void InputField::Changed() {
    auto listeners = onChange_;
    for (auto& fn : listeners) Scene::Guard(Name(), "text change", [&] { fn(text_); });
}

bool InputField::CaretVisible(double realTime) const {
    return focused_ && std::fmod(realTime, 1.0) < 0.5;
}

}  // namespace engine
