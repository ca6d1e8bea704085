#pragma once

#include "engine/drawed_object.h"

// The mouse pointer the player sees inside the game (the system pointer stays hidden): an arrow,
// or while the arrow flag is clear the ball of the launcher's current colour. Every mode entry
// makes a new one in the top layer.
class CCursor : public CDrawedObject {
public:
    static constexpr const char* kPicture = "Graphics\\Kursor.tga";
    static constexpr int kLayer = 34;
    static constexpr float kCellWidth = 26.0f;
    static constexpr float kCellHeight = 36.0f;

    explicit CCursor(CObjectManager* owner);

    // Takes the picture, shows the arrow; returns what CDrawedObject::Create returns.
    virtual bool Init();
    // Follows the mouse; no clock and no animation of its own.
    MessageRecord* Update(FrameInfo* frame) override;

    int32_t arrow = 0;  // 1: the arrow cell; 0: the ball of the frame's colour
};

// A new cursor in the top layer of the scene, initialised; null when the factory has none.
CCursor* CreateCursor(CObjectManager* scene);
