/*
 * Turns the frame's key states into typed text and draws that text with a blinking caret. A click
 * decides whether the field is active; while it is, Update passes each key code to HandleKey,
 * which calls Type for a new press or a due repeat. The caption object holds the text itself, so
 * reading, typing and measuring all go through it. Two timers shared by all keys pace the repeat.
 */
#include "menus/framework/edit.h"

#include <algorithm>
#include <cstring>

#include "app/frame_info.h"
#include "engine/font.h"
#include "engine/font_tables.h"
#include "platform/key_codes.h"

namespace {

constexpr float kTimerRest = 10.0f;
constexpr float kDelayDone = 0.5f;   // the delay timer below this: a held key repeats
constexpr float kRateReady = 9.5f;   // the rate timer above this: the next repeat may come
constexpr float kFieldHeight = 20.0f;

bool IsDown(const FrameInfo& frame, int code)
{
    return frame.keys && (frame.keys[code] & kKeyDownBit) != 0;
}

bool IsControlOrAlt(int code)
{
    return code == kKeyLeftControl || code == kKeyRightControl || code == kKeyLeftAlt || code == kKeyRightAlt;
}

bool IsShift(int code)
{
    return code == kKeyLeftShift || code == kKeyRightShift;
}

}  // namespace

CEdit::CEdit(CObjectManager* ownerManager)
    : CDrawedObject(ownerManager),
      caret(std::make_unique<CDrawedObject>(ownerManager)),
      caption(std::make_unique<CFont>(ownerManager))
{
    // Both timers rest at 10: too high for the delay to count as over, and high enough for the
    // rate to count as ready.
    delayTimer.Reset(kTimerRest);
    delayTimer.speed = 1.0f;
    rateTimer.Reset(kTimerRest);
    rateTimer.speed = 3.0f;
}

CEdit::~CEdit() = default;

bool CEdit::Create(float x, float y, float w, float h)
{
    active = 0;
    CDrawedObject::Create("", w, h, 0);
    SetPosition(x, y);
    state = 0;
    caption->Create(x, y, false, 0);
    caption->SetHighlight(0);
    caret->Create(kCaretPicture, 9.0f, 24.0f, 0);
    caret->SetPosition(x, y);
    sourceX = 0.0f;
    sourceY = 0.0f;
    return true;
}

void CEdit::SetText(const std::string& text)
{
    caption->SetText(text);
}

std::string CEdit::GetText() const
{
    return caption->GetText();
}

void CEdit::AppendChar(char c)
{
    caption->SetRawText(caption->GetText() + c);
}

bool CEdit::Accepts(char c)
{
    // Names become stream and file names: no folder separators, no drive or stream marks.
    if (c == '\0' || c == '\r' || c == '\n' || std::strchr("\\/:!", c))
        return false;
    return std::find(FontChars.begin(), FontChars.end(), c) != FontChars.end();
}

void CEdit::PlaceCaption()
{
    // The caption is placed by its left edge, so half its width is taken off to centre it on posX.
    caption->SetPosition(posX - caption->GetTextWidth() / 2.0f, posY);
}

MessageRecord* CEdit::Update(FrameInfo* frame)
{
    CDrawedObject::Update(frame);
    caption->SetColor(color);
    caption->visible = visible;
    message.hasEvent = 0;
    height = kFieldHeight;
    if (!frame)
        return &message;
    if (frame->leftClick) {
        const float mx = static_cast<float>(frame->mouseX), my = static_cast<float>(frame->mouseY);
        // From the text line down, not around it.
        active = posX - width / 2.0f < mx && mx < posX + width / 2.0f && posY < my && my < posY + kFieldHeight;
    }
    PlaceCaption();
    caret->visible = active;
    if (!active)
        return &message;

    // Type drops this timer to 0, so it is aimed back at its rest value every frame.
    rateTimer.SetTarget(kTimerRest);
    bool anyDown = false;
    for (int code = 0; code < kKeyCount; ++code)
        anyDown = HandleKey(code, *frame) || anyDown;
    // The delay runs on while any counted key is held and starts over once none is. A second key
    // pressed during a long hold therefore repeats without a delay of its own.
    if (anyDown)
        delayTimer.SetTarget(0.0f);
    else
        delayTimer.Reset(kTimerRest);

    // Typing may have changed the width since the first placing, and the caret is set from the new
    // one.
    PlaceCaption();
    const float textWidth = caption->GetTextWidth();
    // The casts keep the caret on whole pixels: posX 400 with a text 61 wide gives 432.5, drawn at
    // 432.
    caret->SetPosition(static_cast<float>(static_cast<int>(posX + textWidth / 2.0f + 2.0f)),
                       static_cast<float>(static_cast<int>(posY + 8.0f)));
    // On for a quarter of a second, then off for a quarter: at 0.30 s the product is 1.2, cut to
    // 1, which is odd and so off.
    const bool on = static_cast<int>(frame->gameTime * 4.0f) % 2 == 0;
    caret->SetAlpha(on ? 0.99f : 0.01f);
    return &message;
}

bool CEdit::HandleKey(int code, const FrameInfo& frame)
{
    // Modifiers only shape what other keys type.
    if (IsControlOrAlt(code))
        return false;
    const bool down = IsDown(frame, code);
    if (IsShift(code) && down)
        return false;
    if (!down) {
        wasDown[code] = 0;
        return false;
    }
    const bool repeatDue = delayTimer.value < kDelayDone && rateTimer.value > kRateReady;
    if (!wasDown[code] || repeatDue)
        Type(code, frame);
    wasDown[code] = 1;
    return true;
}

void CEdit::Type(int code, const FrameInfo& frame)
{
    rateTimer.Reset(0.0f);
    std::string text = caption->GetText();
    // Handled before the limits below, so a full field can still be shortened.
    if (code == kKeyBackspace) {
        if (!text.empty()) {
            text.pop_back();
            caption->SetRawText(text);
        }
        return;
    }
    // Tested before the character is added: 14 characters take one more, 15 take none.
    if (caption->GetTextWidth() >= width || text.size() >= kMaxLength)
        return;
    const char c = frame.keyChars ? frame.keyChars[code] : '\0';
    if (Accepts(c))
        AppendChar(c);
}

// Draws just the caption and the caret; the field has no picture of its own.
bool CEdit::Render()
{
    device->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Border));
    caption->Draw();
    caret->Draw();
    return true;
}
