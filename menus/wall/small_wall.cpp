/*
 * Draws a picture and lays a cover over it, using the alpha test to decide which cover pixels
 * stay. Create loads the picture through the base class and takes the cover from the texture
 * manager; the object holds that texture until the next Create or the destructor gives it back.
 * Render reads revealReference and coverFlag afresh each time, so the owner uncovers the picture
 * just by changing those two fields.
 */
#include "menus/wall/small_wall.h"

#include <cstdio>
#include <utility>

#include "engine/texture_manager.h"

namespace {

uint32_t Word(TextureOp op) { return static_cast<uint32_t>(op); }
uint32_t Word(TextureArg arg) { return static_cast<uint32_t>(arg); }

}  // namespace

CSmallWall::~CSmallWall()
{
    if (cover.texture)
        GetTextureManager()->ReleaseTexture(cover);
}

std::string CSmallWall::CoverName(int stage)
{
    char name[48];
    std::snprintf(name, sizeof name, "Graphics\\wall_stat_%.2i.jpg", stage);
    return name;
}

bool CSmallWall::Create(std::string picture, float x, float y, int32_t stage)
{
    const bool result = CDrawedObject::Create(std::move(picture), kWidth, kHeight, 0);
    SetPosition(x, y);
    state = 0;
    sourceX = sourceY = 0.0f;
    CTextureManager* textures = GetTextureManager();
    // A second Create takes the new cover before giving the old one back.
    const TextureRecord* record = textures->GetTexture(CoverName(stage), 0, 0);
    if (cover.texture)
        textures->ReleaseTexture(cover);
    // Without a cover the record is empty. As coverFlag starts at 1, Render then draws nothing
    // until the flag is cleared.
    cover = record ? *record : TextureRecord{};
    revealReference = 0;
    coverFlag = 1;
    return result;
}

void CSmallWall::DrawWhole(const TextureRecord& picture)
{
    RenderVertex quad[6];
    BuildQuad(quad);
    // The image may fill only part of its texture: 266 pixels in a width of 512 scale u by about
    // 0.52, so that u = 1 meets the image's edge. The zero checks guard the divisions.
    const bool rescale = picture.texture && picture.textureWidth && picture.textureHeight &&
                         (picture.textureWidth != picture.imageWidth || picture.textureHeight != picture.imageHeight);
    if (rescale) {
        const float sx = static_cast<float>(picture.imageWidth) / static_cast<float>(picture.textureWidth);
        const float sy = static_cast<float>(picture.imageHeight) / static_cast<float>(picture.textureHeight);
        device->SetTextureTransform(0, Matrix4::Scaling(sx, sy, 1.0f));
    }
    // Set in both cases, or a transform left on by an earlier draw would distort this one.
    device->SetTextureStageState(0, StageState::TextureTransform, rescale ? 1 : 0);
    // Replaces the quad's coordinates by the sign of each corner, which needs a quad built around
    // its own centre. Negative y takes v = 1, the bottom row of the image.
    for (RenderVertex& v : quad) {
        v.u = v.x < 0.0f ? 0.0f : 1.0f;
        v.v = v.y < 0.0f ? 1.0f : 0.0f;
    }
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad);
}

bool CSmallWall::Render()
{
    // The picture must go first, because the cover is drawn on top of it and leaves it visible
    // where the test rejects a pixel.
    if (!coverFlag)
        DrawWhole(textureRecord);
    if (!cover.texture)
        return true;
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, static_cast<uint32_t>(CompareFunc::Greater));
    // The test is strict: at a reference of 50, alpha 51 keeps the cover and alpha 50 lets the
    // picture through.
    device->SetRenderState(RenderState::AlphaRef, static_cast<uint32_t>(revealReference));
    // Set in full: the picture before may have been drawn untextured.
    device->SetTextureStageState(0, StageState::ColorOp, Word(TextureOp::Modulate));
    device->SetTextureStageState(0, StageState::ColorArg1, Word(TextureArg::Texture));
    device->SetTextureStageState(0, StageState::ColorArg2, Word(TextureArg::Diffuse));
    device->SetTextureStageState(0, StageState::AlphaOp, Word(TextureOp::Modulate));
    // Over the picture the cover's alpha is the threshold the test compares; the cover alone
    // (flag set) is tested and blended by the object's alpha squared, its own alpha unused.
    device->SetTextureStageState(0, StageState::AlphaArg1, Word(coverFlag ? TextureArg::Diffuse : TextureArg::Texture));
    device->SetTextureStageState(0, StageState::AlphaArg2, Word(TextureArg::Diffuse));
    // Over the picture blending is off, so a cover pixel that passes replaces what is beneath
    // instead of mixing with it.
    device->SetRenderState(RenderState::AlphaBlendEnable, coverFlag ? 1 : 0);
    device->SetTexture(0, cover.texture);
    DrawWhole(cover);
    // Both states are put back to fixed values, test off and blending on, whichever way the cover
    // was drawn.
    device->SetRenderState(RenderState::AlphaTestEnable, 0);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    return true;
}
