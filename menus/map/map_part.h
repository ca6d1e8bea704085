#pragma once

#include "level/scene/background.h"

// One 800 x 600 strip of the world map's picture (factory type 41). Drawn wrapped, as a
// full-screen picture is, so a source offset past its edge repeats it; its clock never runs.
class CMapPart : public CBackGround {
public:
    explicit CMapPart(CObjectManager* owner) : CBackGround(owner) {}
};
