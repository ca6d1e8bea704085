#pragma once

#include "level/scene/background_part.h"

// A placed picture whose texture drifts endlessly at a slant (factory type 21): one texture width
// per 20 seconds of its clock, turned by 45 radians, at the description's alpha whatever else
// sets it.
class CWater : public CDrawedObject {
public:
    static constexpr float kSecondsPerWidth = 20.0f;
    static constexpr float kTurn = 45.0f;  // radians

    explicit CWater(CObjectManager* owner) : CDrawedObject(owner) {}

    virtual bool Init(CBackGroundPartDesc desc);
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

    CBackGroundPartDesc description;
};
