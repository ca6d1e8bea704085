/*
 * Makes the level's on-screen pieces through the scene's factory and finishes their set-up, so the
 * level mode can hold them by base class pointers. Each function casts the new object to the class
 * it needs and sets it up only if the cast succeeds. The floating score returns nothing and pays
 * the points itself when there is no hint.
 */
#include "level/mode/level_furniture.h"

#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/panel/down_menu.h"
#include "level/panel/hint.h"
#include "level/panel/scale.h"
#include "menus/level_screens/dynamic_help.h"
#include "menus/level_screens/final_menu.h"
#include "menus/level_screens/no_button_menu.h"
#include "profile/profile_manager.h"

CDrawedObject* CreateDownMenu(CObjectManager* scene, int layer, const std::string& picture)
{
    // The cast gives null both for no object and for one of another class, so one test covers
    // both.
    auto* panel = dynamic_cast<CDownMenu*>(scene->CreateObject(layer, kTypeDownMenu));
    if (panel)
        panel->Create(picture);
    return panel;
}

CDrawedObject* CreateFlask(CObjectManager* scene, int layer)
{
    auto* flask = dynamic_cast<CScale*>(scene->CreateObject(layer, kTypeScale, 1));
    if (flask)
        flask->Init();
    return flask;
}

void CreateFloatingScore(CObjectManager* scene, float x, float y, int points)
{
    if (auto* hint = dynamic_cast<CHint*>(scene->CreateObject(12, kTypeHint))) {
        hint->Init(x, y, points, 0);
        return;
    }
    // No hint class to count them: the points still reach the score.
    CSmoothValue& score = GetPlayerInfo()->score;
    // Added to the target, so points still being counted up are kept; 255 points add 25, the
    // remainder being dropped.
    score.SetTarget(score.target + static_cast<float>(points / 10));
}

CBaseMenuBig* ShowInfoBox(CObjectManager* scene, int layer, const std::string lines[3])
{
    auto* box = dynamic_cast<CNoButtonMenu*>(scene->CreateObject(layer, kTypeNoButtonMenu));
    if (!box)
        return nullptr;
    box->Show();
    box->SetCaption(lines[0], lines[1], lines[2]);
    return box;
}

CBaseMenuBig* ShowHelpPicture(CObjectManager* scene, int layer, const std::string& picture, float x, float y)
{
    auto* page = dynamic_cast<CDynamicHelp*>(scene->CreateObject(layer, kTypeDynamicHelp));
    if (!page)
        return nullptr;
    page->dimFlag = 0;
    page->Show(picture, x, y);
    return page;
}

CBaseMenuBig* ShowFinalMenu(CObjectManager* scene, int layer)
{
    auto* menu = dynamic_cast<CFinalMenu*>(scene->CreateObject(layer, kTypeFinalMenu));
    if (menu)
        menu->Show();
    return menu;
}
