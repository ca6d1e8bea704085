#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/drawed_object.h"
#include "engine/smooth_value.h"
#include "menus/framework/menu_item_kind.h"

class CFont;

// A button, slider, check box or decorative picture of a menu (factory type 1). Its kind comes
// from its picture's name; it follows the mouse and posts its sender id (the creation argument)
// with code 5 when the pointer comes onto it, 1 on every frame of a press held on it and 3 when
// such a press is released on it. Sliders and check boxes captioned "Musik", "Soundeffekte",
// "Vollbild" and "Ton aus" write the player's settings themselves.
//
// The press counter is the state word: 0 at rest, 8 and 9 while hovered, 10..20 while pressed.
// The picture is drawn with the glow as its alpha; the owning menu caps the glow at its fade.
class CItemMenu : public CDrawedObject {
public:
    static constexpr int32_t kHover = 5;
    static constexpr int32_t kHeld = 1;
    static constexpr int32_t kClick = 3;
    // A caption's y is the font's baseline, its capitals 20 pixels above it: a caption meant to
    // start dy below the item's top edge is placed at dy + kCaptionDrop.
    static constexpr float kCaptionDrop = 20.0f;

    explicit CItemMenu(CObjectManager* owner);
    ~CItemMenu() override;

    // Corner (x, y) and size on the screen; caption is a text-table key placed at (dx, dy) from
    // the corner, centred on the item when dx is negative. Returns true.
    bool Create(const std::string& picture, float width, float height, float x, float y,
                const std::string& caption, float captionDx, float captionDy, int32_t pressOffset,
                int32_t letterSpacing);
    using CDrawedObject::Create;

    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;
    // Caps the glow at the menu's alpha and gives the caption that alpha.
    uint32_t SetAlpha(float alpha) override;
    uint32_t SetColor(uint32_t argb) override;

    // A new caption key; the caption stays where it is.
    void SetText(const std::string& key);
    // Moves the caption relative to the item (centred when dx is negative).
    void PlaceCaption(float dx, float dy);

    CFont& Caption() { return *caption; }
    const std::string& CaptionKey() const { return captionKey; }
    bool IsActive() const { return state != 0; }

    CSmoothValue glow;
    MenuItemKind kind = kItemPicture;
    float sliderValue = 0.0f;  // mouse x minus centre x, pixels
    int32_t checkValue = 0;
    int32_t up = 1;
    int32_t hover = 0;
    int32_t armed = 0;
    float pressOffset = 0.0f;
    std::unique_ptr<CFont> caption;
    float captionX = 0.0f;
    float captionY = 0.0f;
    int32_t enabled = 1;
    float fadeIn = 0.0f;

private:
    void Post(int32_t code, const FrameInfo& frame);
    // The hover part of a frame: false when the frame ends there.
    bool Hover(bool on, bool down, const FrameInfo& frame);
    void Press(bool on, bool down, const FrameInfo& frame);
    void Held(const FrameInfo& frame);
    void Released(bool on, const FrameInfo& frame);
    void Tail();
    void WriteSliderSetting();
    void WriteCheckSetting();

    void SetRow(int row) { sourceY = static_cast<float>(row) * height; }
    void ChooseRow();
    void SetGlowTarget();
    void DrawShifted(float dx, float dy);
    void DrawScrollArrow();

    // The key given to Create or SetText: the settings and the row choice compare it, so a
    // translated caption keeps its slider or check box working.
    std::string captionKey;
    // A check box toggles on the first held frame; a press that ends without a click puts the
    // value from before it back.
    int32_t checkBeforePress = 0;
    bool togglePending = false;
};
