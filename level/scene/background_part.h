#pragma once

#include <string>

#include "engine/drawed_object.h"

// One placed scene picture as a scene file describes it.
struct CBackGroundPartDesc {
    std::string path;     // picture name for the texture manager
    float x = 0, y = 0;   // top-left corner, screen pixels
    float w = 0, h = 0;   // size in pixels
    float dirX = 0, dirY = 0;  // kept from the scene file; nothing reads it
    float alpha = 0;      // the water draws at it; a placed picture ignores it
};

// Sets a drawable up as a picture placed by its top-left corner and size.
bool PlacePicture(CDrawedObject& object, const std::string& path, float x, float y, float w, float h);

// A picture placed by its top-left corner and size (factory type 7), always opaque.
class CBackGroundPart : public CDrawedObject {
public:
    explicit CBackGroundPart(CObjectManager* owner) : CDrawedObject(owner) {}

    virtual bool Init(CBackGroundPartDesc desc);
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

    CBackGroundPartDesc description;
};
