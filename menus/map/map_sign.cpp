/*
 * Draws one map sign, either a still cell of the points picture or a turning coin. Init loads both
 * textures and remembers the goal kind and whether the level is current. Each Update lets the base
 * class run, then overwrites texture, size and source cell, so a change of isCurrent shows from
 * the next Update on.
 */
#include "menus/map/map_sign.h"

#include "engine/texture_manager.h"

CMapSign::~CMapSign()
{
    if (coinTexture.texture)
        GetTextureManager()->ReleaseTexture(coinTexture);
}

bool CMapSign::Init(float x, float y, int32_t goal, int32_t current)
{
    const bool result = CDrawedObject::Create(kPointsPicture, 22.0f, 22.0f, 0);
    // Kept aside because Update replaces textureRecord with the coin's on the current level.
    m_pointsTexture = textureRecord;
    // A repeated Init gives back the earlier coin reference before it takes a new one.
    if (coinTexture.texture)
        GetTextureManager()->ReleaseTexture(coinTexture);
    const TextureRecord* coin = GetTextureManager()->GetTexture(kCoinPicture, 0, 0);
    coinTexture = coin ? *coin : TextureRecord{};
    state = 0;
    if (current) {
        sourceX = static_cast<float>(goal) * kCoinWidth;
        sourceY = 0.0f;
    }
    SetPosition(x, y);
    goalKind = goal;
    isCurrent = current;
    return result;
}

int CMapSign::CoinFrame(float seconds)
{
    // At 0.75 seconds this is 45, and 45 % 30 gives frame 15.
    int frame = static_cast<int>(seconds * 60.0f);
    // The clock only grows, so the frame is never negative.
    return frame < 0 ? 0 : frame % kCoinFrames;
}

MessageRecord* CMapSign::Update(FrameInfo* frameRecord)
{
    MessageRecord* record = CDrawedObject::Update(frameRecord);
    if (!isCurrent) {
        textureRecord = m_pointsTexture;
        texture = m_pointsTexture.texture;
        width = kPointWidth;
        height = kPointHeight;
        sourceY = static_cast<float>(goalKind) * kPointHeight;
        return record;
    }
    textureRecord = coinTexture;
    texture = coinTexture.texture;
    width = kCoinWidth;
    height = kCoinHeight;
    const int frameNumber = CoinFrame(localClock);
    state = frameNumber;
    sourceX = static_cast<float>(goalKind) * kCoinWidth;
    sourceY = static_cast<float>(frameNumber) * kCoinHeight;
    return record;
}
