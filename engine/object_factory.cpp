#include "engine/object_factory.h"

#include <array>

#include "chain/ball/ball.h"
#include "engine/cursor.h"
#include "engine/drawed_object.h"
#include "engine/font.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "particles/particle_system.h"

namespace {

// Every class the factory makes has its line here, and only here.
std::array<ObjectMaker, kLastObjectType + 1> BuildMakers()
{
    std::array<ObjectMaker, kLastObjectType + 1> makers{};
    makers[kTypeItemMenu] = &MakeObject<CItemMenu>;
    makers[kTypeBall] = &MakeObject<CBall>;
    makers[kTypeFont] = &MakeObject<CFont>;
    makers[kTypeEdit] = &MakeObject<CEdit>;
    makers[kTypeMenuFromFile] = &MakeObject<CMenuFromFile>;
    makers[kTypeParticleSystem] = &MakeObject<CParticleSystem>;
    makers[kTypeDrawedObject] = &MakeObject<CDrawedObject>;
    makers[kTypeCursor] = &MakeObject<CCursor>;
    return makers;
}

std::array<ObjectMaker, kLastObjectType + 1>& Makers()
{
    static std::array<ObjectMaker, kLastObjectType + 1> makers = BuildMakers();
    return makers;
}

bool Makeable(int32_t type)
{
    return type >= kFirstObjectType && type <= kLastObjectType && type != kTypeNone;
}

}  // namespace

ObjectMaker FindObjectMaker(int32_t type)
{
    return Makeable(type) ? Makers()[type] : nullptr;
}

ObjectMaker SetObjectMaker(int32_t type, ObjectMaker maker)
{
    if (!Makeable(type))
        return nullptr;
    ObjectMaker old = Makers()[type];
    Makers()[type] = maker;
    return old;
}
