/*
 * Fades a menu, its children and its dimmer from one value and removes them together. Open and
 * Close just play a sound, set the open flag and give the fade a new target; Update passes the
 * current value on through ApplyAlpha and kills everything once a closed menu is nearly
 * transparent. The children list ties this together: a living drawable in it follows the fade, and
 * what still lives there dies with the menu.
 */
#include "menus/framework/base_menu_big.h"

#include "engine/font.h"
#include "engine/object_factory.h"
#include "level/scene/background.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_sound.h"
#include "particles/particle_manager.h"

CBackGround* CreateMenuDimmer(CObjectManager* scene, int32_t layer)
{
    if (!scene)
        return nullptr;
    auto* dimmer = dynamic_cast<CBackGround*>(scene->CreateObject(layer, kTypeBackGround, 0, nullptr));
    if (!dimmer)
        return nullptr;
    dimmer->Create("");
    dimmer->SetColor(0x00000000u);
    return dimmer;
}

CBaseMenuBig::CBaseMenuBig(CObjectManager* ownerManager) : CDrawedObject(ownerManager)
{
    fade.Reset(0.0f);
    fade.mode = CSmoothValue::kIdle;
    fade.speed = 0.01f;
}

CBaseMenuBig::~CBaseMenuBig() = default;

void CBaseMenuBig::Open()
{
    PlayMenuSound(kIntroSound);
    dimmer = MakeHandle(CreateMenuDimmer(owner, layer - 1));
    fade.Reset(0.0f);
    fade.speed = 0.1f;
    // Makes the menu transparent now instead of at the next Update, before the fade starts to
    // climb.
    ApplyAlpha();
    fade.SetTarget(kOpenAlpha);
    open = 1;
}

void CBaseMenuBig::Close()
{
    PlayMenuSound(kExtroSound);
    open = 0;
    fade.SetTarget(0.0f);
}

MessageRecord* CBaseMenuBig::Update(FrameInfo* frame)
{
    CDrawedObject::Update(frame);
    // A menu that was never opened has open at 0 and the fade at 0, so its first Update kills it:
    // Open has to come before that. After Close the kill waits until the fade is below kGoneBelow.
    if (!open && fade.value < kGoneBelow && !IsDead()) {
        Kill();
        KillChildren();
    }
    ApplyAlpha();
    return &message;
}

void CBaseMenuBig::ApplyAlpha()
{
    const float alpha = fade.value;
    CDrawedObject::SetAlpha(alpha);
    for (const ObjectHandle<CGameObject>& child : children) {
        if (auto* drawable = dynamic_cast<CDrawedObject*>(child.GetLiving()))
            drawable->SetAlpha(alpha);
    }
    // At full fade the dimmer gets 0.5 * 0.99, about 0.495, so the scene behind stays half
    // visible.
    if (CDrawedObject* d = dimmer.GetLiving())
        d->SetAlpha(dimFlag ? 0.5f * alpha : 0.0f);
}

void CBaseMenuBig::KillChildren()
{
    if (CDrawedObject* d = dimmer.GetLiving())
        d->Kill();
    for (const ObjectHandle<CGameObject>& child : children) {
        if (CGameObject* object = child.GetLiving())
            object->Kill();
    }
    children.clear();
}

void CBaseMenuBig::SetItemsEnabled(int32_t enabled)
{
    for (const ObjectHandle<CGameObject>& child : children) {
        if (auto* item = dynamic_cast<CItemMenu*>(child.Get()))
            item->enabled = enabled;
    }
}

void CBaseMenuBig::EnableItems()
{
    SetItemsEnabled(1);
}

void CBaseMenuBig::DisableItems()
{
    SetItemsEnabled(0);
}

bool CBaseMenuBig::IsChild(const CGameObject* object) const
{
    if (!object)
        return false;
    for (const ObjectHandle<CGameObject>& child : children) {
        if (child.Get() == object)
            return true;
    }
    return false;
}

void CBaseMenuBig::OnItemEvent(const MessageRecord* record)
{
    if (record && record->eventCode == 5 && IsChild(record->sender))
        StartEffect();
}

void CBaseMenuBig::StartEffect()
{
    if (!effectName.empty())
        GetParticleManager()->CreateParticleSystem(effectName, layer + 3, 400.0f, 300.0f);
}

CFont* CBaseMenuBig::MakeChildFont(float x, float y, bool numberFace)
{
    // Made with the children list, so the text fades and dies with the menu.
    auto* font = dynamic_cast<CFont*>(owner->CreateObject(layer + 1, kTypeFont, 0, &children));
    if (font)
        font->Create(x, y, numberFace, 0);
    return font;
}
