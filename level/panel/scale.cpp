/*
 * Draws the flask's fill as a row of textured quads built from the player record. Render hands the
 * portions and the current level's capacity to BuildBar, which moves a pen from left to right and
 * lets AddQuad pick the texture band by the portion's kind. Init has to run first, as it loads the
 * strip and sets the position.
 */
#include "level/panel/scale.h"

#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Columns of a band: 0..6 the left end, 7 the stretched body, 8..14 the right end.
constexpr float kBodyColumn = 7.0f;
constexpr float kRightColumn = 8.0f;

// Read anew on each Render, so a current level with its difficulty parameters must exist by then.
float CurrentCapacity()
{
    return CGamePlay::GetCurrentLevelParams()->GetDifficultyParams()->INC_KOLBA;
}

}  // namespace

CScale::~CScale()
{
    if (glassRecord.texture)
        GetTextureManager()->ReleaseTexture(glassRecord);
}

bool CScale::Init()
{
    CDrawedObject::Create(kStripPicture, 9.0f, 105.0f, 0);
    SetPosition(kX, kY);
    sourceX = 0.0f;
    sourceY = 0.0f;
    // A repeated Init keeps the glass record it has, so the single release in the destructor
    // matches.
    if (!glassRecord.texture) {
        if (const TextureRecord* glass = GetTextureManager()->GetTexture(kGlassPicture))
            glassRecord = *glass;
    }
    return true;
}

void CScale::AddQuad(std::vector<RenderVertex>& out, float x0, float x1, float u0, float u1, uint32_t kind) const
{
    const float w = texture && textureRecord.imageWidth ? static_cast<float>(textureRecord.imageWidth) : 1.0f;
    const float h = texture && textureRecord.imageHeight ? static_cast<float>(textureRecord.imageHeight) : 1.0f;
    // Kinds count from 1: kind 2 takes rows 15 to 30. The cast before the subtraction keeps kind 0
    // from wrapping round as unsigned.
    const float band = (static_cast<float>(kind) - 1.0f) * kBandRows;
    const float top = band / h;
    const float bottom = (band + kBandRows) / h;
    const RenderVertex corners[4] = {
        {x0, -kHalfHeight, kDepth, color, u0 / w, bottom},
        {x1, -kHalfHeight, kDepth, color, u1 / w, bottom},
        {x1, kHalfHeight, kDepth, color, u1 / w, top},
        {x0, kHalfHeight, kDepth, color, u0 / w, top},
    };
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(corners[i]);
}

void CScale::BuildBar(const std::vector<FlaskPortion>& portions, float capacity, std::vector<RenderVertex>& out) const
{
    out.clear();
    float pen = 0.0f;
    for (size_t i = 0; i < portions.size(); ++i) {
        const FlaskPortion& p = portions[i];
        if (i == 0) {
            // The end is 7 wide but the pen moves 4, so the body starts 3 pixels inside it. One
            // portion of 50 at capacity 100 gives left end -105..-98, body -101..4, right end
            // 4..11.
            AddQuad(out, pen - kHalfLength, pen - kHalfLength + kEndWidth, 0.0f, kBodyColumn, p.kind);
            pen += kEndAdvance;
        }
        const float length = capacity > 0.0f ? kFullLength * p.amount / capacity : 0.0f;
        AddQuad(out, pen - kHalfLength, pen - kHalfLength + length, kBodyColumn, kRightColumn, p.kind);
        pen += length;
        if (i + 1 == portions.size()) {
            AddQuad(out, pen - kHalfLength, pen - kHalfLength + kEndWidth, kRightColumn, kRightColumn + kEndWidth, p.kind);
            pen += kEndAdvance;
        }
    }
}

bool CScale::Render()
{
    // One draw for the whole bar: the quads need no state of their own.
    std::vector<RenderVertex> vertices;
    BuildBar(GetPlayerInfo()->flaskPortions, CurrentCapacity(), vertices);
    if (!vertices.empty())
        device->DrawPrimitiveUP(PrimitiveType::TriangleList, static_cast<int>(vertices.size() / 3), vertices.data());
    return true;
}
