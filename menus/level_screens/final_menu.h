#pragma once

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CItemMenu;

// The final screen after the victory story (factory type 49): a full-screen picture with one
// long button "THE END" (id -247). Its opener reacts to the button's click; the menu is never
// closed and goes with the scene.
class CFinalMenu : public CBaseMenuBig {
public:
    static constexpr const char* kPicture = "Graphics\\Final_image.jpg";
    static constexpr int32_t kButtonId = -247;

    explicit CFinalMenu(CObjectManager* owner) : CBaseMenuBig(owner) {}

    bool Show();

    ObjectHandle<CItemMenu> button;
};
