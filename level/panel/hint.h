#pragma once

#include <cstdint>
#include <vector>

#include "engine/drawed_object.h"

// The floating score (factory type 43): a small number that pops up where points are won,
// rises 100 pixels a second and fades out within half a second, then removes itself. Making
// one is how points reach the player: Init adds a tenth of them to the score's target, and
// that tenth is the number shown.
class CHint : public CDrawedObject {
public:
    static constexpr int32_t kLayer = 12;
    static constexpr const char* kDigitPicture = "Graphics\\small_number_font.tga";
    static constexpr float kLifetime = 0.5f;
    static constexpr float kRiseSpeed = 100.0f;

    explicit CHint(CObjectManager* owner) : CDrawedObject(owner) {}

    // Places the number at (x, y), shows points / 10 and adds that to the score's target.
    // Kind is kept; nothing depends on it. Returns true.
    virtual bool Init(float x, float y, int32_t points, int32_t kind);
    using CDrawedObject::Create;
    MessageRecord* Update(FrameInfo* frame) override;
    // The digits, from the hint's x to the right, 2 pixels above to 12 below its y.
    bool Render() override;

    // The quads of the value's digits (six vertices each) in the hint's local y-up frame.
    void BuildDigits(std::vector<RenderVertex>& out) const;

    int32_t value = 0;
    int32_t kind = 0;
};
