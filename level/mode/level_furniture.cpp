#include "level/mode/level_furniture.h"

#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/base_menu_big.h"
#include "profile/profile_manager.h"

CDrawedObject* CreateDownMenu(CObjectManager* scene, int layer, const std::string& picture)
{
    (void)picture;
    return dynamic_cast<CDrawedObject*>(scene->CreateObject(layer, kTypeDownMenu));
}

CDrawedObject* CreateFlask(CObjectManager* scene, int layer)
{
    return dynamic_cast<CDrawedObject*>(scene->CreateObject(layer, kTypeScale, 1));
}

void CreateFloatingScore(CObjectManager* scene, float x, float y, int points)
{
    (void)x;
    (void)y;
    if (scene->CreateObject(12, kTypeHint))
        return;
    // No hint class to count them: the points still reach the score.
    CSmoothValue& score = GetPlayerInfo()->score;
    score.SetTarget(score.target + static_cast<float>(points / 10));
}

CBaseMenuBig* ShowInfoBox(CObjectManager* scene, int layer, const std::string lines[3])
{
    (void)lines;
    return dynamic_cast<CBaseMenuBig*>(scene->CreateObject(layer, kTypeNoButtonMenu));
}

CBaseMenuBig* ShowHelpPicture(CObjectManager* scene, int layer, const std::string& picture, float x, float y)
{
    (void)picture;
    (void)x;
    (void)y;
    return dynamic_cast<CBaseMenuBig*>(scene->CreateObject(layer, kTypeDynamicHelp));
}
