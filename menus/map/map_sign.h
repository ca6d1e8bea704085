#pragma once

#include <cstdint>

#include "engine/drawed_object.h"
#include "engine/texture_record.h"

// The sign of one reached level on the world map (factory type 18): a cell of
// "Graphics\map_points.tga" whose row is the level's goal kind, or, for the player's current
// level, the spinning coin of "Graphics\map_moneta" in the goal kind's column.
class CMapSign : public CDrawedObject {
public:
    static constexpr const char* kPointsPicture = "Graphics\\map_points.tga";
    static constexpr const char* kCoinPicture = "Graphics\\map_moneta";
    static constexpr float kPointWidth = 25.0f, kPointHeight = 20.0f;
    static constexpr float kCoinWidth = 35.0f, kCoinHeight = 32.0f;
    static constexpr int kCoinFrames = 30;  // at 60 a second: one turn each half second

    explicit CMapSign(CObjectManager* owner) : CDrawedObject(owner) {}
    ~CMapSign() override;

    // At the world position (x, y); true.
    bool Init(float x, float y, int32_t goalKind, int32_t isCurrent);
    MessageRecord* Update(FrameInfo* frame) override;

    // The coin's frame at a local time in seconds.
    static int CoinFrame(float seconds);

    int32_t goalKind = 0;
    int32_t isCurrent = 0;
    TextureRecord coinTexture;  // one reference of its own, given back by the destructor

private:
    TextureRecord m_pointsTexture;
};
