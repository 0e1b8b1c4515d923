/*
 * Edits a string from keyboard and IME input while the box has focus. A press calls activate(),
 * which asks Input for text and takes the selection; update() then applies backspaces, typed text
 * and Enter, and deactivate() releases both and reports the final text. The composition is held
 * apart from the text and joined to it just for display.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) {
    // The top two bits of a continuation byte are 10; any other byte starts a character.
    return (c & 0xC0) == 0x80;
}
}  // namespace

int utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, int characters) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            // Stops on the first byte of the next character, so a multi-byte one is never split.
            if (n == characters) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// Pops continuation bytes, then the lead byte: a three-byte character takes three pops.
void utf8PopBack(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!isContinuation(c)) break;
    }
}

Text* InputField::textComponent() const {
    return textComp_.get();
}
Text* InputField::placeholder() const {
    return placeholder_.get();
}
void InputField::setTextComponent(Text* t) {
    textComp_ = t;
    refreshDisplay();
}
void InputField::setPlaceholder(Text* t) {
    placeholder_ = t;
    refreshDisplay();
}

void InputField::setText(std::string t) {
    if (limit_ > 0) t = utf8Prefix(t, limit_);
    if (t == text_) {
        // Typing past the limit is cut back to the same text, but the composition may have moved,
        // so redraw anyway.
        refreshDisplay();
        return;
    }
    text_ = std::move(t);
    refreshDisplay();
    onValueChanged(text_);
}

void InputField::setCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    setText(text_);
}

void InputField::activate() {
    if (focused_ || !interactable_) return;
    focused_ = true;
    Engine::current().service<Input>().setTextInputWanted(true);
    EventSystem::get().setSelected(&gameObject());
    refreshDisplay();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared first, so a nested call made from below returns at once.
    focused_ = false;
    composition_.clear();
    if (Engine* e = Engine::tryCurrent())
        if (auto* in = e->findService<Input>()) in->setTextInputWanted(false);
    if (Engine* e = Engine::tryCurrent())
        if (auto* es = e->findService<EventSystem>(); es && es->selected() == &gameObject())
            es->setSelected(nullptr);
    refreshDisplay();
    onEndEdit(text_);
}

void InputField::onDisable() {
    deactivate();
}

void InputField::handlePointerDown(const PointerEvent&) {
    if (interactable_) activate();
}

void InputField::update() {
    if (!focused_) return;
    Input& in = Engine::current().service<Input>();
    // Work on a copy, so backspaces and typing in one frame raise a single onValueChanged.
    std::string t = text_;
    // While the IME composes, backspace edits the composition, not the text.
    if (in.composition().empty() && composition_.empty())
        for (int i = in.keyCount(Key::Backspace); i > 0 && !t.empty(); --i)
            utf8PopBack(t);
    t += in.textEntered();
    const bool compositionMoved = in.compositionChanged() || composition_ != in.composition();
    composition_ = in.composition();
    if (t != text_)
        setText(std::move(t));
    else if (compositionMoved)
        refreshDisplay();
    if (in.keyPressed(Key::Enter)) deactivate();
}

void InputField::refreshDisplay() {
    const bool empty = text_.empty() && composition_.empty();
    if (Text* t = textComp_.get()) {
        // The limit covers both parts: at limit 5, four characters of text leave room for one
        // composed character.
        std::string shown = text_ + composition_;
        if (limit_ > 0) shown = utf8Prefix(shown, limit_);
        t->setText(std::move(shown));
    }
    if (Text* p = placeholder_.get()) p->setEnabled(empty);
}

}  // namespace engine
