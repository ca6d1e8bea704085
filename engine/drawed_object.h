#pragma once

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/picture_parts.h"
#include "engine/texture_record.h"
#include "platform/matrix4.h"
#include "platform/render_device.h"

// A game object drawn as one textured, coloured, scaled and rotated rectangle in the 800 x 600
// screen (y downwards), with an optional frame animation down a column of texture cells.
//
// Draw sets the pipeline state and the transforms (world = the object's rotation, scale and
// position; view = the view offset; projection = the screen), then calls Render, which issues
// the rectangle in the object's local y-up frame. Subclasses drawing their own vertices
// override Render and emit local-frame vertices the same way.
class CDrawedObject : public CGameObject {
public:
    static constexpr float kDepth = -50.0f;

    explicit CDrawedObject(CObjectManager* owner);
    ~CDrawedObject() override;

    MessageRecord* Update(FrameInfo* frame) override;
    bool Draw() override;

    // Takes the picture (an empty name or a picture that does not load gives an untextured
    // rectangle); size from the picture when sizeFromTexture is set and there is one.
    // Resets scale, colour, rotation and visibility; keeps the source cell. Returns true.
    virtual bool Create(std::string textureName, float width, float height, int32_t sizeFromTexture);
    // visible = flag while the enable word is non-zero, else 0; returns the new visible value.
    virtual int32_t SetVisible(int32_t flag);
    virtual uint32_t SetColor(uint32_t argb);
    virtual void SetPosition(float x, float y);
    // Alpha byte = alpha * 255 truncated (0.5 gives 127); returns the new colour.
    virtual uint32_t SetAlpha(float alpha);
    // Issues the rectangle (two triangles) with the current state; returns true.
    virtual bool Render();

    void PlayFramesUp(int32_t frames, int32_t duration);
    void PlayFramesDown(int32_t frames, int32_t duration);
    // Strictly inside the unrotated, scaled rectangle (view offsets ignored).
    bool IsPointInside(float x, float y) const;

    // Pieces of Draw for subclasses that draw differently.
    void ApplyPipelineState();
    void ApplyTransforms();
    Matrix4 WorldMatrix() const;
    static Matrix4 ViewMatrix(float viewOffsetX, float viewOffsetY);
    static Matrix4 ProjectionMatrix();
    // The six vertices Render draws (corners 0, 1, 2, 0, 2, 3) in the local y-up frame.
    void BuildQuad(RenderVertex out[6]) const;
    // The same for the part [x0, x1) x [y0, y1) of the cell (pixels from its top-left corner).
    void BuildQuadPart(float x0, float y0, float x1, float y1, RenderVertex out[6]) const;
    // Issues only these parts of the rectangle (in the cell's texels), with the current state.
    bool RenderParts(const std::vector<PictureRect>& parts);
    bool HasTexture() const { return texture != nullptr; }

    int32_t mipmaps = 0;   // texture options used by Create; set them before calling it
    int32_t filtered = 0;
    TextureRecord textureRecord;  // as last obtained, used for drawing
    IRenderDevice* device = nullptr;
    RenderTexture* texture = nullptr;  // null: untextured
    float width = 0.0f;   // size before scaling, and the size of one texture cell
    float height = 0.0f;
    int32_t animating = 0;
    CSmoothValue frame;  // animation frame position
    std::string textureName;
    TextureRecord heldRecord;  // what the destructor gives back
    float sourceX = 0.0f;  // top-left of the cell in image pixels
    float sourceY = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float posX = 0.0f;  // centre in screen pixels
    float posY = 0.0f;
    float rotation = 0.0f;  // radians, counter-clockwise on screen
    uint32_t color = 0;     // ARGB
    int32_t visible = 0;

protected:
    void ReleaseHeldTexture();
};
