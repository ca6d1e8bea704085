/*
 * Draws a picture, or one cell of it, as a quad centred on the object's position. Create takes the
 * texture and resets the look; Update moves sourceY down the picture to play an animation. Draw
 * then sets the device states, the three matrices and the vertices in that order, with
 * BuildQuadPart turning picture pixels into corners and texture coordinates. The texture taken by
 * Create is held until the next Create or the destructor gives it back.
 */
#include "engine/drawed_object.h"

#include <algorithm>

#include "engine/float_to_int.h"

#include <cmath>

#include "engine/texture_manager.h"

CDrawedObject::CDrawedObject(CObjectManager* ownerManager) : CGameObject(ownerManager) {}

CDrawedObject::~CDrawedObject()
{
    ReleaseHeldTexture();
}

// Emptying heldRecord after the release means a second call does nothing, so each texture taken is
// given back once. It is a separate copy from textureRecord, which the drawing code reads.
void CDrawedObject::ReleaseHeldTexture()
{
    if (heldRecord.texture)
        GetTextureManager()->ReleaseTexture(heldRecord);
    heldRecord = TextureRecord{};
}

// Returns true even without a picture: an empty name or a null record leaves texture null, and the
// object draws as a plain rectangle in its colour. Position and source offset are not reset here.
bool CDrawedObject::Create(std::string name, float w, float h, int32_t sizeFromTexture)
{
    CTextureManager* textures = GetTextureManager();
    const TextureRecord* record = name.empty() ? nullptr : textures->GetTexture(name, mipmaps, filtered);
    // A second Create gives the first picture back (after taking the new one, so that the same
    // name is not unloaded and loaded again).
    ReleaseHeldTexture();
    if (record) {
        heldRecord = *record;
        textureRecord = *record;
        texture = record->texture;
    } else {
        textureRecord = TextureRecord{};
        texture = nullptr;
    }
    textureName = std::move(name);
    device = textures->GetDevice();
    // The size comes from the image, not from the possibly larger texture that holds it. Without a
    // texture the sizes passed in are used, whatever the flag says.
    if (sizeFromTexture && texture) {
        width = static_cast<float>(textureRecord.imageWidth);
        height = static_cast<float>(textureRecord.imageHeight);
    } else {
        width = w;
        height = h;
    }
    scaleX = scaleY = 1.0f;
    color = 0xFFFFFFFFu;
    rotation = 0.0f;
    visible = 1;
    return true;
}

int32_t CDrawedObject::SetVisible(int32_t flag)
{
    // A disabled object cannot be shown: with enable 0, a flag of 1 still stores and returns 0.
    visible = enable ? flag : 0;
    return visible;
}

uint32_t CDrawedObject::SetColor(uint32_t argb)
{
    color = argb;
    return color;
}

void CDrawedObject::SetPosition(float x, float y)
{
    posX = x;
    posY = y;
}

uint32_t CDrawedObject::SetAlpha(float alpha)
{
    if (!(alpha > 0.0f))
        alpha = 0.0f;  // also NaN
    if (alpha > 1.0f)
        alpha = 1.0f;
    // The fraction is cut off, so 0.5 gives 127 (0x7F) and only 1.0 gives 255. The colour's lower
    // 24 bits are kept.
    const uint32_t byte = static_cast<uint32_t>(alpha * 255.0f);
    color = (color & 0x00FFFFFFu) | (byte << 24);
    return color;
}

MessageRecord* CDrawedObject::Update(FrameInfo* frameRecord)
{
    MessageRecord* record = CGameObject::Update(frameRecord);
    // A negative state or a finished animation leaves sourceY on the cell it last showed.
    if (state < 0 || !animating)
        return record;
    // Cells are stacked downwards, one object height apart: a value of 2.7 with height 36 shows
    // row 2, at sourceY 72.
    sourceY = static_cast<float>(TruncateToInt32(frame.value)) * height;
    // Closer than one step counts as arrived, since the value need not hit the target exactly. The
    // row is set before this test, so value 9.9 with target 10 and speed 0.3 still shows row 9 and
    // then stops.
    if (std::fabs(frame.value - frame.target) < frame.speed)
        animating = 0;
    return record;
}

// 10 frames with duration 100 give a speed of 0.3. A duration of zero or less counts as 1, which
// avoids dividing by zero.
static float FrameSpeed(int32_t frames, int32_t duration)
{
    return static_cast<float>(frames) * 3.0f / static_cast<float>(duration > 0 ? duration : 1);
}

void CDrawedObject::PlayFramesUp(int32_t frames, int32_t duration)
{
    frame.value = 0.0f;
    frame.SetTarget(static_cast<float>(frames));
    frame.speed = FrameSpeed(frames, duration);
    animating = 1;
}

// Covers the range of PlayFramesUp backwards, at the same speed for the same arguments.
void CDrawedObject::PlayFramesDown(int32_t frames, int32_t duration)
{
    frame.value = static_cast<float>(frames);
    frame.SetTarget(0.0f);
    frame.speed = FrameSpeed(frames, duration);
    animating = 1;
}

// The box is centred on the position and scaled, but rotation is ignored. Points on the edge are
// outside: width 26 at posX 100 accepts x strictly between 87 and 113.
bool CDrawedObject::IsPointInside(float x, float y) const
{
    const float w = width / 2.0f * scaleX;
    const float h = height / 2.0f * scaleY;
    return posX - w < x && x < posX + w && posY - h < y && y < posY + h;
}

// Screen y grows downwards and world y upwards, hence the negated posY. Position (400, 300)
// becomes (400, -300), which ViewMatrix with zero offsets moves to the origin, the middle of the
// projection.
Matrix4 CDrawedObject::WorldMatrix() const
{
    // Rotate in the local y-up frame, then scale along the screen axes, then place.
    return Matrix4::RotationZ(rotation) * Matrix4::Scaling(scaleX, scaleY, 1.0f) *
           Matrix4::Translation(posX, -posY, 0.0f);
}

// A positive offsetX shifts the picture left and a positive offsetY shifts it down.
Matrix4 CDrawedObject::ViewMatrix(float offsetX, float offsetY)
{
    return Matrix4::Translation(-400.0f - offsetX, 300.0f - offsetY, 0.0f);
}

Matrix4 CDrawedObject::ProjectionMatrix()
{
    return Matrix4::OrthoOffCenter(-400.0f, 400.0f, -300.0f, 300.0f, -100.0f, 100.0f);
}

static uint32_t Word(TextureOp op) { return static_cast<uint32_t>(op); }
static uint32_t Word(TextureArg arg) { return static_cast<uint32_t>(arg); }

// Sets these states again for each draw, so values left by an object drawn earlier do not carry
// over.
void CDrawedObject::ApplyPipelineState()
{
    IRenderDevice* d = device;
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::CullMode, 1);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // The alpha used here is the texel's times the colour's, so SetAlpha fades a textured picture
    // as a whole.
    d->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::SrcAlpha));
    d->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::InvSrcAlpha));
    for (int stage = 0; stage < 2; ++stage) {
        d->SetTextureStageState(stage, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Linear));
        d->SetTextureStageState(stage, StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Linear));
    }
    d->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
    d->SetTextureStageState(0, StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));

    // Textured: texel times vertex colour. Untextured: the vertex colour times itself.
    const TextureArg first = texture ? TextureArg::Texture : TextureArg::Diffuse;
    d->SetTexture(0, texture);
    d->SetTextureStageState(0, StageState::ColorOp, Word(TextureOp::Modulate));
    d->SetTextureStageState(0, StageState::ColorArg1, Word(first));
    d->SetTextureStageState(0, StageState::ColorArg2, Word(TextureArg::Diffuse));
    d->SetTextureStageState(0, StageState::AlphaOp, Word(TextureOp::Modulate));
    d->SetTextureStageState(0, StageState::AlphaArg1, Word(first));
    d->SetTextureStageState(0, StageState::AlphaArg2, Word(TextureArg::Diffuse));
    // Disabling stage 1 ends the texture chain, so stage 0 alone decides the result.
    d->SetTextureStageState(1, StageState::ColorOp, Word(TextureOp::Disable));
    d->SetTextureStageState(1, StageState::AlphaOp, Word(TextureOp::Disable));

    // Coordinates are divided by the image size; a texture larger than its picture scales
    // them on to its own size.
    const bool rescale = texture && textureRecord.textureWidth && textureRecord.textureHeight &&
                         (textureRecord.textureWidth != textureRecord.imageWidth ||
                          textureRecord.textureHeight != textureRecord.imageHeight);
    if (rescale) {
        // A 100-pixel image in a 128-pixel texture gives 0.78125, so coordinate 1 lands on the
        // image's edge rather than in the padding.
        const float sx = static_cast<float>(textureRecord.imageWidth) / static_cast<float>(textureRecord.textureWidth);
        const float sy = static_cast<float>(textureRecord.imageHeight) / static_cast<float>(textureRecord.textureHeight);
        d->SetTextureTransform(0, Matrix4::Scaling(sx, sy, 1.0f));
    }
    // Switching the transform off matters as much as setting it: otherwise a matrix left by an
    // earlier draw would scale this picture too.
    d->SetTextureStageState(0, StageState::TextureTransform, rescale ? 1 : 0);
}

void CDrawedObject::ApplyTransforms()
{
    device->SetTransform(TransformKind::Projection, ProjectionMatrix());
    device->SetTransform(TransformKind::View, ViewMatrix(viewOffsetX, viewOffsetY));
    device->SetTransform(TransformKind::World, WorldMatrix());
}

bool CDrawedObject::Draw()
{
    if (!visible)
        return true;
    // An object that never went through Create gets its device here; if there is still none, the
    // draw is skipped and counts as a success.
    if (!device)
        device = GetTextureManager()->GetDevice();
    if (!device)
        return true;
    ApplyPipelineState();
    ApplyTransforms();
    Render();
    return true;
}

void CDrawedObject::BuildQuad(RenderVertex out[6]) const
{
    BuildQuadPart(0.0f, 0.0f, width, height, out);
}

// The rectangle is in pixels from the cell's top-left corner, y downwards; sourceX and sourceY
// place that cell in the image. It is not clipped to the cell.
void CDrawedObject::BuildQuadPart(float x0, float y0, float x1, float y1, RenderVertex out[6]) const
{
    // OpenGL samples texel centres: integer cell edges show exactly the cell's pixels.
    const float imageW = texture && textureRecord.imageWidth ? static_cast<float>(textureRecord.imageWidth) : 1.0f;
    const float imageH = texture && textureRecord.imageHeight ? static_cast<float>(textureRecord.imageHeight) : 1.0f;
    const float left = (sourceX + x0) / imageW;
    const float right = (sourceX + x1) / imageW;
    // Row 2 of 36-pixel cells in a 360-pixel image runs from 72 / 360 = 0.2 to 108 / 360 = 0.3.
    const float top = (sourceY + y0) / imageH;
    const float bottom = (sourceY + y1) / imageH;
    // Subtracting half the size puts the cell's centre at the local origin, so rotation and
    // scaling turn about the centre. Parts use the whole cell's half size too, which keeps them in
    // their place within it.
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const RenderVertex corners[4] = {
        {x0 - hw, hh - y1, kDepth, color, left, bottom},
        {x1 - hw, hh - y1, kDepth, color, right, bottom},
        {x1 - hw, hh - y0, kDepth, color, right, top},
        {x0 - hw, hh - y0, kDepth, color, left, top},
    };
    // Two triangles share the diagonal from corner 0 (bottom left) to corner 2 (top right).
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        out[i] = corners[kOrder[i]];
}

bool CDrawedObject::Render()
{
    RenderVertex vertices[6];
    BuildQuad(vertices);
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, vertices);
    return true;
}

// Expects the states and matrices to be set already, as Draw does before Render. An empty list
// draws nothing and returns true.
bool CDrawedObject::RenderParts(const std::vector<PictureRect>& parts)
{
    // In draws of at most this many rectangles (a device takes a bounded number at once).
    constexpr size_t kPerDraw = 1024;
    std::vector<RenderVertex> vertices;
    for (size_t first = 0; first < parts.size(); first += kPerDraw) {
        // 1500 parts make two draws, of 1024 and 476; the second has 2856 vertices, or 952
        // triangles.
        const size_t n = std::min(kPerDraw, parts.size() - first);
        vertices.resize(n * 6);
        for (size_t i = 0; i < n; ++i) {
            const PictureRect& r = parts[first + i];
            BuildQuadPart(static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1),
                          static_cast<float>(r.y1), &vertices[i * 6]);
        }
        device->DrawPrimitiveUP(PrimitiveType::TriangleList, static_cast<int>(n * 2), vertices.data());
    }
    return true;
}
