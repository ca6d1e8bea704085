#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "level/scene/background.h"

// The base of every modal menu: fades itself and its children in and out together, darkens the
// scene behind it with a dimmer one layer below, plays "DIALOG_INTRO" and "DIALOG_EXTRO", starts
// its particle effect when one of its items is hovered, and once closed and faded out kills
// itself, its children and its dimmer.
//
// A mode makes the menu through the factory, calls the subclass's show operation (which calls
// Open and makes the children with `children` as the factory's list), reads the items' records
// from the frame's events (passing each to OnItemEvent first) and ends the dialog with Close.
// The menu never calls back into the mode. Killing a menu directly leaves its children and
// dimmer on screen: Close, or KillChildren, removes them.
class CFont;

class CBaseMenuBig : public CDrawedObject {
public:
    static constexpr float kOpenAlpha = 0.99f;
    static constexpr float kGoneBelow = 0.05f;
    static constexpr const char* kIntroSound = "DIALOG_INTRO";
    static constexpr const char* kExtroSound = "DIALOG_EXTRO";

    explicit CBaseMenuBig(CObjectManager* owner);
    ~CBaseMenuBig() override;

    // Sound, a new dimmer on the layer below, and the fade-in from transparent.
    void Open();
    // Sound, and the fade-out from wherever the fade is.
    void Close();
    MessageRecord* Update(FrameInfo* frame) override;
    // The fade to the menu, to every living child and (halved, or 0 without the dim flag) to
    // the dimmer.
    virtual void ApplyAlpha();
    // Kills the dimmer and every living child, and forgets the children.
    virtual void KillChildren();
    // The enabled flag of every child that is a menu item; other children are left alone.
    void EnableItems();
    void DisableItems();
    // Starts the effect for a hover record (code 5) sent by one of the children.
    void OnItemEvent(const MessageRecord* record);
    // The effect at the screen centre, three layers above the menu; nothing without a name.
    void StartEffect();

    bool IsOpen() const { return open != 0; }
    bool IsChild(const CGameObject* object) const;

    int32_t dimFlag = 1;
    ObjectHandle<CBackGround> dimmer;
    std::string effectName;
    int32_t open = 0;
    CSmoothValue fade;
    ObjectList children;

protected:
    // A text among the children, one layer above the menu, at (x, y) in the menu face or the
    // number face; null when none can be made.
    CFont* MakeChildFont(float x, float y, bool numberFace = false);

private:
    void SetItemsEnabled(int32_t enabled);
};

// The full-screen black picture under a menu (an untextured CBackGround), on the given layer,
// transparent.
CBackGround* CreateMenuDimmer(CObjectManager* scene, int32_t layer);
