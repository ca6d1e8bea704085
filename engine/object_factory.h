#pragma once

#include <cstdint>

class CGameObject;
class CObjectManager;

// The factory's type ids (CObjectManager::CreateObject).
enum ObjectTypeId : int32_t {
    kTypeItemMenu = 1,
    kTypeBall = 2,
    kTypeBackGround = 3,
    kTypeBackGroundBig = 4,
    kTypeNone = 5,  // makes no object
    kTypeTraveler = 6,
    kTypeBackGroundPart = 7,
    kTypeBaseBonus = 8,
    kTypeDownMenu = 9,
    kTypeSnakePart = 10,
    kTypeFont = 11,
    kTypeKolodec = 12,
    kTypeBaseMenu = 13,
    kTypeExplodeBall = 14,
    kTypeCoin = 15,
    kTypeFireBall = 16,
    kTypeScale = 17,
    kTypeMapSign = 18,
    kTypeParticleSystem = 19,
    kTypeCommonShadow = 20,
    kTypeWater = 21,
    kTypeBackGroundMask = 22,
    kTypeScorpion = 23,
    kTypeDrawedObject = 24,
    kTypeHiScore = 25,
    kTypeWallStatistica = 26,
    kTypeSmallWall = 27,
    kTypeMenuUpgrade = 28,
    kTypeFish = 29,
    kTypeFlash = 30,
    kTypeNoButtonMenu = 31,
    kTypeSelectNameMenu = 32,
    kTypeEdit = 33,
    kTypeEnterNameMenu = 34,
    kTypeWallpapers = 35,
    kTypeSetWallpaper = 36,
    kTypeStoryMenu = 37,
    kTypeHelpMenu1 = 38,
    kTypeHelpMenu1b = 39,
    kTypeLightning = 40,
    kTypeMapPart = 41,
    kTypeOneLightning = 42,
    kTypeHint = 43,
    kTypeCrystal = 44,
    kTypeSmallCrystal = 45,
    kTypeMenuFromFile = 46,
    kTypeCursor = 47,
    kTypeDynamicHelp = 48,
    kTypeFinalMenu = 49,
};

constexpr int32_t kFirstObjectType = 1;
constexpr int32_t kLastObjectType = 49;

using ObjectMaker = CGameObject* (*)(CObjectManager* owner);

// The maker of a type id; null for ids outside 1..49, for 5, and for classes not yet linked in.
// The table itself is in object_factory.cpp: a new class adds its line there.
ObjectMaker FindObjectMaker(int32_t type);

// Replaces the maker of a type id and returns the old one (tests and tools plug classes in this
// way). Ignored for ids outside 1..49 and for 5.
ObjectMaker SetObjectMaker(int32_t type, ObjectMaker maker);

template <class T>
CGameObject* MakeObject(CObjectManager* owner)
{
    return new T(owner);
}
