#pragma once

#include <cstdint>
#include <vector>

#include "engine/drawed_object.h"
#include "engine/texture_record.h"

struct FlaskPortion;

// The flask fill in the bottom panel (factory type 17): a bar 15 pixels high from x 284 on the
// line y 581 that grows to the right as burst balls fill the flask, 210 pixels of body when the
// level's capacity INC_KOLBA is reached. One stretch per flask portion of the player record,
// each in the band of its kind in the strip picture; only the first portion has the left end and
// only the last the right end. Drawn from the record every frame: nothing is cached.
class CScale : public CDrawedObject {
public:
    static constexpr int32_t kLayer = 18;
    static constexpr const char* kStripPicture = "Graphics\\narezka.tga";
    static constexpr const char* kGlassPicture = "Graphics\\menu_down_kolba.tga";
    static constexpr float kX = 389.0f;
    static constexpr float kY = 581.0f;
    static constexpr float kFullLength = 210.0f;
    static constexpr float kHalfLength = 105.0f;
    static constexpr float kEndWidth = 7.0f;
    static constexpr float kEndAdvance = 4.0f;
    static constexpr float kHalfHeight = 7.5f;
    static constexpr float kBandRows = 15.0f;

    explicit CScale(CObjectManager* owner) : CDrawedObject(owner) {}
    ~CScale() override;

    // Takes the strip picture and places the flask; also takes the glass picture, which stays
    // loaded while the flask lives and is not drawn. Returns true.
    virtual bool Init();
    bool Render() override;

    // The bar's quads (six vertices each) for the portions, relative to the flask's position
    // (y up), with capacity as the level's INC_KOLBA: a non-positive capacity gives bodies of
    // length 0.
    void BuildBar(const std::vector<FlaskPortion>& portions, float capacity, std::vector<RenderVertex>& out) const;

    TextureRecord glassRecord;

private:
    void AddQuad(std::vector<RenderVertex>& out, float x0, float x1, float u0, float u1, uint32_t kind) const;
};
