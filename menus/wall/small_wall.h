#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"
#include "engine/texture_record.h"

// The reward picture of the statistics wall (factory type 27): a stage's picture under its
// cover, "Graphics\wall_stat_NN" whose alpha holds a threshold per pixel. Where the threshold
// is above the reveal reference the cover shows; below it, the picture. With the cover flag set
// the cover alone shows, blended by the object's alpha.
class CSmallWall : public CDrawedObject {
public:
    static constexpr float kWidth = 266.0f;
    static constexpr float kHeight = 200.0f;

    explicit CSmallWall(CObjectManager* owner) : CDrawedObject(owner) {}
    ~CSmallWall() override;

    // In place of the drawable's Create: the picture at (x, y), always 266 x 200, and the cover
    // of the stage; true.
    bool Create(std::string picture, float x, float y, int32_t stage) override;
    // No clock, no animation: the wall drives it.
    MessageRecord* Update(FrameInfo*) override { return &message; }
    bool Render() override;

    static std::string CoverName(int stage);

    int32_t revealReference = 0;  // 0..255
    int32_t coverFlag = 1;
    TextureRecord cover;

private:
    // The object's quad with coordinates over the whole of a picture.
    void DrawWhole(const TextureRecord& picture);
};
