#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace engine {

// A single-line text entry. Tapping it takes the keyboard; typed text (accents and
// IME input included) is appended, Backspace removes a character, Enter ends editing.
class InputField : public Graphic {
  public:
    std::string placeholder;
    std::size_t characterLimit = 0;  // in characters; 0 = no limit
    float fontSize = 52;
    Color textColor = Color(60, 30, 90);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);  // calls the change listeners
    void AddChangeListener(std::function<void(const std::string&)> fn) {
        onChange_.push_back(std::move(fn));
    }
    void AddEndEditListener(std::function<void(const std::string&)> fn) {
        onEndEdit_.push_back(std::move(fn));
    }
    bool IsFocused() const { return focused_; }
    // The caret shows for half of every second while focused.
    bool CaretVisible(double realTime) const;

    void TypeText(const std::string& utf8);
    void Backspace();
    void EndEdit();

  private:
    friend class UiRoot;
    void Changed();
    std::string text_;
    std::vector<std::function<void(const std::string&)>> onChange_;
    std::vector<std::function<void(const std::string&)>> onEndEdit_;
    bool focused_ = false;
};

}  // namespace engine
