#pragma once

#include "engine/drawed_object.h"

// A 42 x 42 well sprite (factory type 12); its state picks the row of its picture. No scene
// makes one today.
class CKolodec : public CDrawedObject {
public:
    static constexpr float kSize = 42.0f;

    explicit CKolodec(CObjectManager* owner) : CDrawedObject(owner) {}

    // Top-left corner (x, y); kind 2 is turned by half a turn.
    virtual bool Init(float x, float y, int kind);
    // Only picks the row: no clock.
    MessageRecord* Update(FrameInfo* frame) override;
};
