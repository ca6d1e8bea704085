#pragma once

#include <string>

#include "menus/framework/base_menu_big.h"

// An in-level help picture (factory type 48): one picture centred where its opener says, at the
// picture's own size, without button or text. Only its opener closes it; an opener that clears
// the dim flag before Show leaves the scene behind undarkened.
class CDynamicHelp : public CBaseMenuBig {
public:
    explicit CDynamicHelp(CObjectManager* owner) : CBaseMenuBig(owner) {}

    bool Show(const std::string& picture, float x, float y);
};
