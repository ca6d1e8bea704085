/*
 * Builds a screen-filling picture around 400, 300 and opens it, then adds one button as its child,
 * a layer higher so that it lies over the picture.
 */
#include "menus/level_screens/final_menu.h"

#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"

bool CFinalMenu::Show()
{
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPicture, 800.0f, 600.0f, 0);
    Open();
    effectName.clear();
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kButtonId, &children));
    if (item)
        item->Create("Graphics\\bn_long.tga", 307.0f, 30.0f, 246.0f, 567.0f, "THE END", -1.0f, 8.0f, 0, 0);
    button = MakeHandle(item);
    ApplyAlpha();
    return true;
}
