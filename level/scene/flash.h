#pragma once

#include <string>

#include "engine/drawed_object.h"

// One flashing picture as a scene file describes it.
struct CFlashDesc {
    std::string path;
    float x = 0, y = 0;  // top-left corner
    float w = 0, h = 0;
    float onTime = 0;    // seconds of fading out
    float offTime = 0;   // seconds of fading in
};

// A placed picture that fades out over its on time and back in over its off time, again and
// again, on its own clock (factory type 30). A cycle without a positive on time and a positive
// length stays opaque.
class CFlash : public CDrawedObject {
public:
    explicit CFlash(CObjectManager* owner) : CDrawedObject(owner) {}

    virtual bool Init(CFlashDesc desc);
    bool Render() override;

    // The alpha at a time of the cycle.
    static float AlphaAt(float time, float onTime, float offTime);

    CFlashDesc description;
};
