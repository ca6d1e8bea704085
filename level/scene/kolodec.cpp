/*
 * Shows one row of a picture, picked by its state on every update.
 */
#include "level/scene/kolodec.h"

bool CKolodec::Init(float x, float y, int kind)
{
    const bool result = CDrawedObject::Create("Kolodec.tga", kSize, kSize, 0);
    sourceX = 0.0f;
    sourceY = 0.0f;
    state = 0;
    if (kind == 2)
        rotation = 3.1415927f;
    // Half the size turns the corner into the centre: 100 becomes 121.
    SetPosition(x + kSize / 2.0f, y + kSize / 2.0f);
    return result;
}

MessageRecord* CKolodec::Update(FrameInfo*)
{
    sourceY = static_cast<float>(state) * kSize;
    return &message;
}
