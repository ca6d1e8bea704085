#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CItemMenu;
class CPlayerInfo;

// Wallpaper i (0..11) is the picture of stage i + 1, "Graphics\wallpaper_<i + 1>".
std::string WallpaperPicture(int index);
// The player has earned wallpaper i by reaching stage i + 2, or by completing the game.
bool IsWallpaperEarned(int index, const CPlayerInfo& player);

// The wallpaper gallery (factory type 35): the twelve pictures as thumbnails in four columns
// and three rows, a plate over each one not yet earned, a frame on the earned one under the
// mouse, and "CLOSE" (id -246). Its record carries a message on every frame: value 3 with
// the index in the second value on the frame an earned thumbnail is clicked, else value 0.
class CWallpapers : public CBaseMenuBig {
public:
    static constexpr int kCount = 12;
    static constexpr float kThumbnailScale = 0.112304f;
    static constexpr int32_t kThumbnailClicked = 3;
    static constexpr int32_t kCloseId = -246;
    static constexpr const char* kPanelPicture = "Graphics\\menu_select_wall.jpg";
    static constexpr const char* kPlatePicture = "Graphics\\menu_sw_wall_plashka.jpg";
    static constexpr const char* kFramePicture = "Graphics\\menu_sw_ramka_down.tga";

    struct Point {
        float x, y;
    };

    explicit CWallpapers(CObjectManager* owner);

    bool Show();
    MessageRecord* Update(FrameInfo* frame) override;
    // The centre of thumbnail i, where the preview starts.
    static Point GetThumbnailPosition(int index);
    // The thumbnail this gallery's own record clicks, or -1 (any other record, and its frames
    // without a click).
    int ClickedThumbnail(const MessageRecord* record) const;

    std::array<ObjectHandle<CDrawedObject>, kCount> thumbnails;
    std::array<ObjectHandle<CDrawedObject>, kCount> plates;
    ObjectHandle<CDrawedObject> hoverFrame;
    ObjectHandle<CItemMenu> closeButton;

private:
    CDrawedObject* MakePicture(int32_t layerOffset, const std::string& picture, float w, float h, Point at);
};
