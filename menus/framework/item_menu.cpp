/*
 * Turns the mouse into hover, held and click records for one menu item and draws the item by its
 * kind. Update keeps the state counter: 0 is idle, 1 to 8 the time after a hover or release, 9
 * hovered, 10 to 20 pressed. Hover handles entering and leaving, Press hands over to Held or
 * Released, and Tail places the caption. Render reads the same counter to choose the picture row
 * and the glow, which becomes the item's alpha. Sliders write their setting while held, check
 * boxes on a completed click.
 */
#include "menus/framework/item_menu.h"

#include <algorithm>

#include "app/frame_info.h"
#include "engine/font.h"
#include "menus/framework/menu_sound.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int32_t kRest = 8;   // the counter after a release, and while the pointer rests
constexpr int32_t kHovered = 9;
constexpr int32_t kPressed = 10;
constexpr int32_t kMaxPress = 20;

constexpr const char* kMusicCaption = "Musik";
constexpr const char* kSoundCaption = "Soundeffekte";
constexpr const char* kFullScreenCaption = "Vollbild";
constexpr const char* kSoundOffCaption = "Ton aus";
constexpr const char* kWallpapersCaption = "WALLPAPERS";

float PresetSlider(float volume)
{
    // The slider value is a pixel offset from the item's centre: volume 0.75 gives 50, and
    // SliderVolume turns 50 back into 0.75.
    return (volume - 0.5f) * 200.0f;
}

float SliderVolume(float value)
{
    // An item wider than 200 pixels reaches past either end.
    return std::clamp((value + 100.0f) / 200.0f, 0.0f, 1.0f);
}

}  // namespace

CItemMenu::CItemMenu(CObjectManager* ownerManager)
    : CDrawedObject(ownerManager), caption(std::make_unique<CFont>(ownerManager))
{
    glow.Reset(1.0f);
    glow.speed = 0.1f;
}

CItemMenu::~CItemMenu() = default;

bool CItemMenu::Create(const std::string& picture, float w, float h, float x, float y,
                       const std::string& captionText, float captionDx, float captionDy,
                       int32_t offset, int32_t letterSpacing)
{
    sliderValue = 0.0f;
    fadeIn = 0.0f;
    pressOffset = static_cast<float>(offset);
    checkValue = 0;
    enabled = 1;
    hover = 0;
    up = 1;
    togglePending = false;
    captionKey = captionText;

    kind = KindOfItem(picture, captionText);
    const CPlayerInfo& player = *GetPlayerInfo();
    if (kind == kItemSlider) {
        if (captionText == kMusicCaption)
            sliderValue = PresetSlider(player.musicVolume);
        else if (captionText == kSoundCaption)
            sliderValue = PresetSlider(player.soundVolume);
    } else if (kind == kItemCheckBox) {
        if (captionText == kFullScreenCaption)
            checkValue = player.fullScreen ? 1 : 0;
        else if (captionText == kSoundOffCaption)
            checkValue = player.soundOff ? 1 : 0;
        // Starts the mark at its final look, so a ticked box does not fade in when the menu is
        // built.
        glow.Reset(checkValue ? 1.0f : 0.01f);
    }

    const bool result = CDrawedObject::Create(picture, w, h, 0);
    // x and y are the top left corner, while the position is the centre: x 100 with width 60 gives
    // 130.
    SetPosition(x + w / 2.0f, y + h / 2.0f);
    state = 0;

    captionX = x + captionDx;
    captionY = y + captionDy;
    caption->Create(captionX, captionY, false, letterSpacing);
    // The upgrade buttons show their picture alone.
    if (kind != kItemUpgradeMinus && kind != kItemUpgradePlus)
        caption->SetText(captionText);
    // A negative captionDx asks for a centred caption. This has to follow SetText, because the
    // width is that of the text just set.
    if (captionDx < 0.0f) {
        captionX = posX - caption->GetTextWidth() / 2.0f;
        captionY = y + captionDy;
        caption->SetPosition(captionX, captionY);
    }
    sourceX = 0.0f;
    sourceY = 0.0f;
    armed = 0;
    return result;
}

// Leaves captionX as it was; a centred caption needs PlaceCaption afterwards to be centred on the
// new text.
void CItemMenu::SetText(const std::string& key)
{
    captionKey = key;
    caption->SetText(key);
}

// Follows the same rule for dx as Create, but starts from the item's present position and size, so
// it also serves after the item has moved.
void CItemMenu::PlaceCaption(float dx, float dy)
{
    if (dx < 0.0f)
        captionX = posX - caption->GetTextWidth() / 2.0f;
    else
        captionX = posX - width / 2.0f + dx;
    captionY = posY - height / 2.0f + dy;
    caption->SetPosition(captionX, captionY);
}

uint32_t CItemMenu::SetAlpha(float alpha)
{
    // The given alpha is a ceiling: it pulls the glow down but never lifts it. A glow of 0.97
    // under alpha 0.3 stops at 0.3 until the next Render sets a new target. The item's own color
    // is left for Render to fill in.
    if (glow.value > alpha) {
        glow.value = alpha;
        glow.target = alpha;
        glow.mode = CSmoothValue::kIdle;
    }
    caption->SetAlpha(alpha);
    return color;
}

uint32_t CItemMenu::SetColor(uint32_t argb)
{
    // Just the red, green and blue last on the item itself, since Render replaces its alpha with
    // the glow.
    caption->SetColor(argb);
    return CDrawedObject::SetColor(argb);
}

void CItemMenu::Post(int32_t code, const FrameInfo& frame)
{
    message.hasEvent = 1;
    message.value = 1;
    message.senderId = argument;
    // The pointer is packed with y in the upper half and x in the lower: (300, 200) gives 200 *
    // 65536 + 300 = 13107500. The mask keeps a negative x out of the y half.
    message.value2 = static_cast<int32_t>((static_cast<uint32_t>(frame.mouseY) << 16) |
                                          (static_cast<uint32_t>(frame.mouseX) & 0xFFFFu));
    message.eventCode = code;
}

MessageRecord* CItemMenu::Update(FrameInfo* frame)
{
    // enable decides whether the item shows, enabled whether it reacts to the mouse.
    visible = enable;
    MessageRecord* record = CDrawedObject::Update(frame);
    if (state < 0 || !frame)
        return record;
    fadeIn = std::clamp(fadeIn + (visible ? delta : -delta), 0.0f, 1.0f);
    // A record lasts for one Update; it has to be read before the next one.
    message.hasEvent = 0;
    message.state = state;
    caption->visible = visible;
    // The state counter stands still while the item is disabled and goes on from the same value
    // afterwards.
    if (!enabled) {
        caption->SetHighlight(0);
        return &message;
    }
    if (!KindTakesMouse(kind))
        return &message;

    const bool on = IsPointInside(static_cast<float>(frame->mouseX), static_cast<float>(frame->mouseY));
    const bool down = frame->leftButtonDown != 0;
    // Hovering without a press ends every second frame here.
    if (state < kPressed && !Hover(on, down, *frame))
        return &message;
    Press(on, down, *frame);
    Tail();
    return &message;
}

bool CItemMenu::Hover(bool on, bool down, const FrameInfo& frame)
{
    // Counts down one step per frame, so the rows and glow that test for a nonzero state stay on
    // for a few frames after the pointer has left.
    if (!on) {
        hover = 0;
        if (state > 0)
            --state;
        return true;
    }
    // A press dragged onto the item goes straight to the press part (and never arms).
    if (down && state < kHovered && !hover)
        return true;
    if (!hover) {
        hover = 1;
        PlayMenuSound(SoundsOfKind(kind).hover);
        Post(kHover, frame);
    }
    if (state == kHovered)
        return true;
    state = kHovered;
    return false;
}

void CItemMenu::Press(bool on, bool down, const FrameInfo& frame)
{
    // Reached with a lower state just by a press dragged onto the item; raising it to 9 lets Held
    // bring it to 10 and show the item pressed.
    if (on && down && state < kHovered)
        state = kHovered;
    if (state < kHovered)
        return;
    // A resting pointer comes through Released too, which puts 9 back to 8; Hover raises it again
    // on the next frame.
    if (on && down)
        Held(frame);
    else
        Released(on, frame);
}

void CItemMenu::Held(const FrameInfo& frame)
{
    // The cap keeps a long hold from counting on without end.
    state = std::min(state + 1, kMaxPress);
    // hover is 0 for a press dragged in from outside: it looks pressed but posts nothing, changes
    // nothing and does not arm.
    if (state < kPressed || !hover)
        return;
    sliderValue = static_cast<float>(frame.mouseX) - posX;
    Post(kHeld, frame);
    if (kind == kItemSlider)
        WriteSliderSetting();
    // up is set just for the first held frame of a press, so the sound and the toggle happen once
    // however long the button is down.
    if (up) {
        PlayMenuSound(SoundsOfKind(kind).press);
        checkBeforePress = checkValue;
        checkValue = checkValue ? 0 : 1;
        togglePending = true;
    }
    up = 0;
    armed = 1;
}

void CItemMenu::Released(bool on, const FrameInfo& frame)
{
    up = 1;
    state = kRest;
    // A click needs a press that began on the item and a release on it. The box was already
    // toggled in Held, so here the new value is stored and kept.
    if (on && armed) {
        if (kind == kItemCheckBox)
            WriteCheckSetting();
        Post(kClick, frame);
        armed = 0;
        togglePending = false;
        return;
    }
    if (!on) {
        // Leaving the item ends the press for good, even when it comes back before the release.
        armed = 0;
        hover = 0;
    }
    // The press was given up, so the box shows its former value again; the setting was never
    // written.
    if (togglePending) {
        checkValue = checkBeforePress;
        togglePending = false;
    }
}

void CItemMenu::WriteSliderSetting()
{
    // Matched by the caption key and not by the text shown. A slider with another key changes no
    // setting.
    CPlayerInfo& player = *GetPlayerInfo();
    if (captionKey == kMusicCaption)
        player.musicVolume = SliderVolume(sliderValue);
    else if (captionKey == kSoundCaption)
        player.soundVolume = SliderVolume(sliderValue);
}

void CItemMenu::WriteCheckSetting()
{
    CPlayerInfo& player = *GetPlayerInfo();
    if (captionKey == kFullScreenCaption)
        player.fullScreen = checkValue;
    else if (captionKey == kSoundOffCaption)
        player.soundOff = checkValue;
}

void CItemMenu::Tail()
{
    sourceX = 0.0f;
    const bool pressed = state >= kPressed;
    caption->SetHighlight(pressed || kind == kItemCaption ? 1 : 0);
    // The shift is added to the stored caption place each time, so it does not build up over a
    // long press.
    const float shift = pressed ? pressOffset : 0.0f;
    caption->SetPosition(captionX + shift, captionY - 1.0f + shift);
    sourceY = 0.0f;
}

void CItemMenu::ChooseRow()
{
    // Also true while the counter runs down after a hover. Kinds that test it before SetRow keep
    // their last row once the state is 0.
    const bool active = state != 0;
    switch (kind) {
    case kItemMainMenu:
        if (captionKey == kWallpapersCaption)
            SetRow(GetPlayerInfo()->levelKey.world == 1 ? 1 : 0);
        break;
    case kItemNormal:
    case kItemLong:
        if (active)
            SetRow(enabled ? 0 : 1);
        break;
    case kItemPlay:
        if (active)
            SetRow(state < kPressed ? 1 : 0);
        break;
    case kItemClickHere:
        if (active)
            SetRow(state < kPressed ? 0 : 1);
        break;
    case kItemMapArrow:
        SetRow(state == kPressed ? 1 : 0);
        break;
    case kItemMiddle:
        SetRow(active ? 1 : 0);
        break;
    default:
        break;
    }
}

void CItemMenu::SetGlowTarget()
{
    // Render calls this after the main drawing, so a new target shows from a later frame on.
    const bool active = state != 0;
    switch (kind) {
    case kItemMainMenu:
    case kItemDownMenu:
    case kItemClickHere:
        glow.SetTarget(active ? 0.97f : 0.01f);
        break;
    case kItemNormal:
    case kItemLong:
    case kItemHelp:
        glow.SetTarget(active ? 0.97f : 0.0f);
        break;
    case kItemCheckBox:
        glow.SetTarget(checkValue ? 0.97f : 0.0f);
        break;
    case kItemPlay:
        glow.SetTarget(active ? 1.0f : 0.01f);
        break;
    case kItemMiddle:
        glow.SetTarget(0.97f);
        break;
    case kItemMapArrow:
    case kItemScrollDown:
    case kItemScrollUp:
        glow.Reset(1.0f);
        break;
    default:
        break;
    }
}

void CItemMenu::DrawShifted(float dx, float dy)
{
    // Screen pixels, y downwards; the world frame is y-up.
    device->SetTransform(TransformKind::World, WorldMatrix() * Matrix4::Translation(dx, -dy, 0.0f));
    CDrawedObject::Render();
}

void CItemMenu::DrawScrollArrow()
{
    // Row 1 is the down arrow and row 0 the up arrow; a disabled arrow takes the column one width
    // further right. A nonzero state draws the arrow once more on the same spot.
    const float shift = state >= kPressed ? 1.0f : 0.0f;
    SetRow(kind == kItemScrollDown ? 1 : 0);
    sourceX = enabled ? 0.0f : width;
    if (state != 0)
        DrawShifted(shift, shift);
    DrawShifted(shift, shift);
}

bool CItemMenu::Render()
{
    device->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Border));
    // Read before the cases below reset the glow to 1, so a ceiling set by SetAlpha still holds
    // for this frame.
    const float alpha = std::clamp(glow.value, 0.0f, 1.0f);
    color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha * 255.0f) << 24);

    float dx = 0.0f, dy = 0.0f;
    switch (kind) {
    case kItemPicture:
        glow.Reset(1.0f);
        break;
    case kItemSlider:
        // At slider value -98 the picture stands unshifted; the middle, 0, moves it 98 pixels to
        // the right.
        dx = sliderValue + 98.0f;
        glow.Reset(1.0f);
        break;
    case kItemUpgradeMinus:
    case kItemUpgradePlus: {
        const bool pressed = state >= kPressed;
        // Minus uses rows 0 and 1, plus rows 2 and 3, the second of each pair while pressed.
        const int row = (kind == kItemUpgradePlus ? 2 : 0) + (pressed ? 1 : 0);
        SetRow(row);
        if (pressed)
            dx = dy = 1.0f;
        glow.Reset(1.0f);
        break;
    }
    case kItemMapArrow:
        // Held counts on to 20, but ChooseRow tests for exactly 10. Without this cap the arrow
        // would lose its pressed row after one frame.
        state = std::min(state, kPressed);
        break;
    default:
        break;
    }
    ChooseRow();

    if (dx != 0.0f || dy != 0.0f)
        DrawShifted(dx, dy);
    else
        CDrawedObject::Render();

    SetGlowTarget();
    if (kind == kItemOptionsFon) {
        // A second pass over the first, with fadeIn as its alpha in place of the glow.
        color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(fadeIn, 0.0f, 1.0f) * 255.0f) << 24);
        CDrawedObject::Render();
    } else if (kind == kItemScrollDown || kind == kItemScrollUp) {
        DrawScrollArrow();
    }

    if (kind != kItemScrollDown && kind != kItemScrollUp)
        caption->Draw();
    return true;
}
