/*
 * Maps numeric object types to the functions that make the objects. The table is built on first
 * use and indexed directly by type. Lookup and replacement both pass the same range check before
 * touching it, so an unknown number gives null and never reaches the array. A replacement stays in
 * force for later lookups, because both work on the one shared table.
 */
#include "engine/object_factory.h"

#include <array>

#include "chain/ball/ball.h"
#include "chain/bonus/base_bonus.h"
#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
#include "chain/bonus/lightning.h"
#include "chain/bonus/one_lightning.h"
#include "chain/boss/effect.h"
#include "chain/boss/fire_ball.h"
#include "chain/boss/scorpion.h"
#include "chain/boss/snake_part.h"
#include "chain/launcher/traveler.h"
#include "engine/cursor.h"
#include "engine/drawed_object.h"
#include "engine/font.h"
#include "level/panel/down_menu.h"
#include "level/panel/hint.h"
#include "level/panel/scale.h"
#include "level/scene/background.h"
#include "level/scene/background_big.h"
#include "level/scene/background_mask.h"
#include "level/scene/background_part.h"
#include "level/scene/common_shadow.h"
#include "level/scene/fish.h"
#include "level/scene/flash.h"
#include "level/scene/kolodec.h"
#include "level/scene/water.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "menus/help/help_menu1.h"
#include "menus/hiscore/hi_score.h"
#include "menus/level_screens/dynamic_help.h"
#include "menus/level_screens/final_menu.h"
#include "menus/level_screens/no_button_menu.h"
#include "menus/map/map_part.h"
#include "menus/map/map_sign.h"
#include "menus/profiles/enter_name_menu.h"
#include "menus/profiles/select_name_menu.h"
#include "menus/shop/menu_upgrade.h"
#include "menus/story/story_menu.h"
#include "menus/wall/small_wall.h"
#include "menus/wall/wall_statistica.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "menus/wallpaper/wallpapers.h"
#include "particles/particle_system.h"

namespace {

// Every class the factory makes has its line here, and only here.
std::array<ObjectMaker, kLastObjectType + 1> BuildMakers()
{
    // The braces set every entry to null, so a type without a line below is reported as having no
    // maker. The extra element lets kLastObjectType itself be an index.
    std::array<ObjectMaker, kLastObjectType + 1> makers{};
    // Taking the address instantiates MakeObject for the class, which is why its full header has
    // to be included above. A new class needs both the include and a line here.
    makers[kTypeItemMenu] = &MakeObject<CItemMenu>;
    makers[kTypeBall] = &MakeObject<CBall>;
    makers[kTypeBackGround] = &MakeObject<CBackGround>;
    makers[kTypeBackGroundBig] = &MakeObject<CBackGroundBig>;
    makers[kTypeTraveler] = &MakeObject<CTraveler>;
    makers[kTypeBackGroundPart] = &MakeObject<CBackGroundPart>;
    makers[kTypeFont] = &MakeObject<CFont>;
    makers[kTypeEdit] = &MakeObject<CEdit>;
    makers[kTypeMenuFromFile] = &MakeObject<CMenuFromFile>;
    makers[kTypeKolodec] = &MakeObject<CKolodec>;
    makers[kTypeParticleSystem] = &MakeObject<CParticleSystem>;
    makers[kTypeCommonShadow] = &MakeObject<CCommonShadow>;
    makers[kTypeWater] = &MakeObject<CWater>;
    makers[kTypeBackGroundMask] = &MakeObject<CBackGroundMask>;
    makers[kTypeDrawedObject] = &MakeObject<CDrawedObject>;
    makers[kTypeFish] = &MakeObject<CFish>;
    makers[kTypeFlash] = &MakeObject<CFlash>;
    makers[kTypeCursor] = &MakeObject<CCursor>;
    makers[kTypeDownMenu] = &MakeObject<CDownMenu>;
    makers[kTypeScale] = &MakeObject<CScale>;
    makers[kTypeHint] = &MakeObject<CHint>;
    makers[kTypeNoButtonMenu] = &MakeObject<CNoButtonMenu>;
    makers[kTypeDynamicHelp] = &MakeObject<CDynamicHelp>;
    makers[kTypeFinalMenu] = &MakeObject<CFinalMenu>;
    makers[kTypeMenuUpgrade] = &MakeObject<CMenuUpgrade>;
    makers[kTypeWallStatistica] = &MakeObject<CWallStatistica>;
    makers[kTypeSmallWall] = &MakeObject<CSmallWall>;
    makers[kTypeStoryMenu] = &MakeObject<CStoryMenu>;
    makers[kTypeHiScore] = &MakeObject<CHiScore>;
    makers[kTypeSelectNameMenu] = &MakeObject<CSelectNameMenu>;
    makers[kTypeEnterNameMenu] = &MakeObject<CEnterNameMenu>;
    makers[kTypeHelpMenu1] = &MakeObject<CHelpMenu1>;
    // Two type numbers make the same class; replacing the maker of one leaves the other as it is.
    makers[kTypeHelpMenu1b] = &MakeObject<CHelpMenu1>;
    makers[kTypeWallpapers] = &MakeObject<CWallpapers>;
    makers[kTypeSetWallpaper] = &MakeObject<CSetWallpaper>;
    makers[kTypeBaseBonus] = &MakeObject<CBaseBonus>;
    makers[kTypeCoin] = &MakeObject<CCoin>;
    makers[kTypeLightning] = &MakeObject<CLightning>;
    makers[kTypeOneLightning] = &MakeObject<COneLightning>;
    makers[kTypeCrystal] = &MakeObject<CCrystal>;
    makers[kTypeSmallCrystal] = &MakeObject<CSmallCrystal>;
    makers[kTypeMapSign] = &MakeObject<CMapSign>;
    makers[kTypeMapPart] = &MakeObject<CMapPart>;
    makers[kTypeSnakePart] = &MakeObject<CSnakePart>;
    makers[kTypeExplodeBall] = &MakeObject<CExplodeBall>;
    makers[kTypeFireBall] = &MakeObject<CFireBall>;
    makers[kTypeScorpion] = &MakeObject<CScorpion>;
    return makers;
}

std::array<ObjectMaker, kLastObjectType + 1>& Makers()
{
    // A local static is built at the first call, so the table is ready even if another file's
    // static initialiser asks for a maker. It is returned by reference because SetObjectMaker
    // writes into it; a copy would lose the change.
    static std::array<ObjectMaker, kLastObjectType + 1> makers = BuildMakers();
    return makers;
}

bool Makeable(int32_t type)
{
    // Guards the array index at both ends. kTypeNone is excluded by name, so it can't be given a
    // maker either.
    return type >= kFirstObjectType && type <= kLastObjectType && type != kTypeNone;
}

}  // namespace

ObjectMaker FindObjectMaker(int32_t type)
{
    // Null means the type is out of range or has no maker, so the caller has to test the result
    // before calling it.
    return Makeable(type) ? Makers()[type] : nullptr;
}

ObjectMaker SetObjectMaker(int32_t type, ObjectMaker maker)
{
    if (!Makeable(type))
        return nullptr;
    // Saved before the overwrite so that the caller can put it back: set a maker for kTypeBall,
    // keep the result, and pass it in again later to restore CBall. A null result may also mean
    // that the entry was empty, not just that the type was refused. Passing null as the maker
    // empties the entry.
    ObjectMaker old = Makers()[type];
    Makers()[type] = maker;
    return old;
}
