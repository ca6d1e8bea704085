/*
 * Fits the picture to 820 x 620; Update skips the base update.
 */
#include "level/scene/background_big.h"

#include "level/scene/background.h"

bool CBackGroundBig::Create(const std::string& name)
{
    return CreateScreenPicture(*this, name, kWidth, kHeight);
}

MessageRecord* CBackGroundBig::Update(FrameInfo*)
{
    return &message;
}
