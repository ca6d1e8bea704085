/*
 * Places the picture at the opener's point before creating and opening it.
 */
#include "menus/level_screens/dynamic_help.h"

bool CDynamicHelp::Show(const std::string& picture, float x, float y)
{
    SetPosition(x, y);
    CDrawedObject::Create(picture, 0.0f, 0.0f, 1);
    Open();
    return true;
}
