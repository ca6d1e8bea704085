#pragma once

#include <string>

#include "engine/drawed_object.h"

// The level background (factory type 4): 820 x 620 at the screen centre, 10 pixels past every
// screen edge so that a shaking scene shows no border.
class CBackGroundBig : public CDrawedObject {
public:
    static constexpr float kWidth = 820.0f;
    static constexpr float kHeight = 620.0f;

    explicit CBackGroundBig(CObjectManager* owner) : CDrawedObject(owner) {}

    using CDrawedObject::Create;
    bool Create(const std::string& name);
    MessageRecord* Update(FrameInfo* frame) override;
};
