#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/drawed_object.h"
#include "engine/smooth_value.h"

class CFont;

// The one-line field in which a player types a name (factory type 33). Its position is the
// centre x of the text and the y of the text line; its width limits the text. While active it
// turns held keys into characters with a delay and repeat of its own (the first character at
// once, then after about 0.19 s every 0.064 s of game time), takes only what the font can draw,
// and shows a blinking caret after the text. A click inside it makes it active, one outside
// inactive. It posts no records: its menu asks for the text.
class CEdit : public CDrawedObject {
public:
    static constexpr const char* kCaretPicture = "Graphics\\Kursor_edit.tga";
    // A player's name: the hi-score table keeps names of this length.
    static constexpr size_t kMaxLength = 15;
    static constexpr int kKeyCount = 255;

    explicit CEdit(CObjectManager* owner);
    ~CEdit() override;

    bool Create(float x, float y, float width, float height);
    using CDrawedObject::Create;
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

    // A preset text (looked up in the text table); GetText gives what is shown.
    void SetText(const std::string& text);
    std::string GetText() const;
    // Typed text stays as typed.
    void AppendChar(char c);

    // Whether the field takes the character (the font can draw it, it is allowed in a name).
    static bool Accepts(char c);

    CFont& Caption() { return *caption; }
    CDrawedObject& Caret() { return *caret; }

    int32_t active = 0;
    std::unique_ptr<CDrawedObject> caret;
    std::unique_ptr<CFont> caption;
    int32_t wasDown[kKeyCount] = {};
    CSmoothValue delayTimer;
    CSmoothValue rateTimer;

private:
    // True when the key counts as held this frame.
    bool HandleKey(int code, const FrameInfo& frame);
    void Type(int code, const FrameInfo& frame);
    void PlaceCaption();
};
