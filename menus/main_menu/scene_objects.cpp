/*
 * Builds the menu's pictures and text lines through the object manager and hands back raw
 * pointers, null when no object of the expected type was made.
 */
#include "menus/main_menu/scene_objects.h"

#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"

CDrawedObject* MakePicture(CObjectManager* scene, int layer, const std::string& name, float width, float height,
                           float x, float y, int filtered)
{
    auto* picture = dynamic_cast<CDrawedObject*>(scene->CreateObject(layer, kTypeDrawedObject, 0, nullptr));
    if (!picture)
        return nullptr;
    picture->filtered = filtered;
    picture->Create(name, width, height, 0);
    picture->SetPosition(x, y);
    return picture;
}

CFont* MakeText(CObjectManager* scene, int layer, float x, float y)
{
    auto* text = dynamic_cast<CFont*>(scene->CreateObject(layer, kTypeFont, 0, nullptr));
    if (text)
        text->Create(x, y, false, 0);
    return text;
}

void PlaceCentred(CFont& text, const std::string& key, float x, float y)
{
    text.SetText(key);
    text.SetPosition(x - text.GetTextWidth() / 2.0f, y);
}
