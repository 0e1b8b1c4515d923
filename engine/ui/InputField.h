#pragma once
// A one-line text box. A press focuses it (the backend then turns on text input and the IME);
// typed text and Korean composition arrive through Input; backspace deletes one character;
// Enter or a press elsewhere ends the edit. Shows the placeholder while empty.
#include <string>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Text;

class InputField : public Component, public PointerHandler {
  public:
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string t);                   // cut to the character limit
    int characterLimit() const { return limit_; }  // in characters, 0: none
    void setCharacterLimit(int n);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    Text* textComponent() const;
    void setTextComponent(Text* t);
    Text* placeholder() const;
    void setPlaceholder(Text* t);

    bool focused() const { return focused_; }
    void activate();
    void deactivate();
    // The characters being composed by the IME, shown after the text but not part of it.
    const std::string& composition() const { return composition_; }

    void update() override;
    void onDisable() override;

    bool acceptsPress() const override { return true; }
    void handlePointerDown(const PointerEvent& e) override;

  private:
    void refreshDisplay();
    std::string text_;
    std::string composition_;
    Ref<Text> textComp_;
    Ref<Text> placeholder_;
    int limit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
};

// UTF-8 helpers the field (and the game's name checks) use.
int utf8Length(const std::string& s);
std::string utf8Prefix(const std::string& s, int characters);
void utf8PopBack(std::string& s);

}  // namespace engine
