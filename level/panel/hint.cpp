/*
 * Turns won points into score and shows them as a rising, fading number. Init books the points at
 * once, so the score does not depend on how long the hint lives. After that Update moves and fades
 * it until it kills itself, while Render builds the digit quads anew from the value.
 */
#include "level/panel/hint.h"

#include <string>
#include <vector>

#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// The digits 1..9, 0 side by side in the picture, each followed by a 2-pixel gap.
struct DigitGlyph {
    int width;
    int left;
};
// Digit 0 stands last in the picture, at column 94, after the 9 (83 + 9 + 2).
constexpr DigitGlyph kGlyphs[10] = {{8, 94}, {8, 0}, {9, 10}, {8, 21}, {9, 31},
                                    {8, 42}, {9, 52}, {8, 63}, {8, 73}, {9, 83}};  // by digit 0..9
constexpr float kBlankAdvance = 5.0f;
constexpr float kTop = 2.0f;
constexpr float kBottom = -12.0f;
constexpr float kGlyphRows = 14.0f;

}  // namespace

bool CHint::Init(float x, float y, int32_t points, int32_t hintKind)
{
    CDrawedObject::Create(kDigitPicture, 0.0f, 0.0f, 0);
    SetPosition(x, y);
    // Integer division drops the remainder: 255 points show and add 25, and 5 points add 0.
    value = points / 10;
    kind = hintKind;
    CSmoothValue& score = GetPlayerInfo()->score;
    // Adding to the target, not to the value still moving towards it, lets hints made close
    // together sum up.
    score.SetTarget(score.target + static_cast<float>(value));
    return true;
}

MessageRecord* CHint::Update(FrameInfo* frame)
{
    MessageRecord* record = CDrawedObject::Update(frame);
    if (IsDead())
        return record;
    // Half faded at 0.25 s and fully clear at 0.5 s, which is kLifetime.
    SetAlpha(1.0f - 2.0f * localClock);
    if (localClock > kLifetime)
        Kill();
    else
        posY -= delta * kRiseSpeed;
    return record;
}

void CHint::BuildDigits(std::vector<RenderVertex>& out) const
{
    out.clear();
    const std::string text = std::to_string(value);
    const float w = texture && textureRecord.imageWidth ? static_cast<float>(textureRecord.imageWidth) : 1.0f;
    const float h = texture && textureRecord.imageHeight ? static_cast<float>(textureRecord.imageHeight) : 1.0f;
    float pen = 0.0f;
    for (char c : text) {
        if (c == ' ') {
            pen += kBlankAdvance;
            continue;
        }
        if (c < '0' || c > '9')
            continue;  // the picture holds digits only
        const DigitGlyph& g = kGlyphs[c - '0'];
        const float left = static_cast<float>(g.left) / w;
        const float right = static_cast<float>(g.left + g.width) / w;
        const float top = 0.0f;
        const float bottom = kGlyphRows / h;
        // The quad is one pixel wider than the glyph, but the pen moves by the glyph's width: for
        // 25, the 2 covers 0..10 and the 5 covers 9..18.
        const float x1 = pen + static_cast<float>(g.width) + 1.0f;
        const RenderVertex corners[4] = {
            {pen, kBottom, kDepth, color, left, bottom},
            {x1, kBottom, kDepth, color, right, bottom},
            {x1, kTop, kDepth, color, right, top},
            {pen, kTop, kDepth, color, left, top},
        };
        for (int i : {0, 1, 2, 0, 2, 3})
            out.push_back(corners[i]);
        // Neighbouring quads overlap by one pixel.
        pen += static_cast<float>(g.width);
    }
}

bool CHint::Render()
{
    std::vector<RenderVertex> vertices;
    BuildDigits(vertices);
    if (!vertices.empty())
        device->DrawPrimitiveUP(PrimitiveType::TriangleList, static_cast<int>(vertices.size() / 3), vertices.data());
    return true;
}
