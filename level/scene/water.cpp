/*
 * Draws a placed picture through a texture matrix rebuilt from the clock at each drawing, and puts
 * the description's alpha back on each update.
 */
#include "level/scene/water.h"

#include "level/scene/background.h"

bool CWater::Init(CBackGroundPartDesc desc)
{
    const bool result = PlacePicture(*this, desc.path, desc.x, desc.y, desc.w, desc.h);
    description = std::move(desc);
    SetAlpha(description.alpha);
    return result;
}

MessageRecord* CWater::Update(FrameInfo* frameRecord)
{
    SetAlpha(description.alpha);
    return CDrawedObject::Update(frameRecord);
}

bool CWater::Render()
{
    // Scroll first, then the picture-to-texture scale that Draw set (if it set one), then turn.
    const bool scaled = device->GetTextureStageState(0, StageState::TextureTransform) != 0;
    const Matrix4 size = scaled ? device->GetTextureTransform(0) : Matrix4::Identity();
    Matrix4 scroll = Matrix4::Identity();
    // Row 2 shifts two-component texture coordinates: after 5 seconds u has moved by -0.25, a
    // quarter of the width.
    scroll.m[2][0] = -localClock / kSecondsPerWidth;
    device->SetTextureTransform(0, scroll * size * Matrix4::RotationZ(kTurn));
    device->SetTextureStageState(0, StageState::TextureTransform, 1);
    return RenderWrapped(*this);
}
