#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"

class CItemMenu;

// The full-size wallpaper preview (factory type 36): the picture flies in 0.6 s from a given
// rectangle to cover the screen, then its caption buttons fade in: "Set as desktop wallpaper"
// (id -245, only where the desktop has a tool for it) and "Close" (id -244, handled by the
// mode, which calls KillButtons and kills the preview at once).
class CSetWallpaper : public CDrawedObject {
public:
    static constexpr float kFullScale = 0.78125f;  // 1024 x 768 onto 800 x 600
    static constexpr int32_t kSetId = -245;
    static constexpr int32_t kCloseId = -244;
    static constexpr float kFlightSteps = 30.0f;  // of 0.02 s each

    explicit CSetWallpaper(CObjectManager* owner);

    // The preview of wallpaper index, starting centred at (x, y), w x h.
    bool Show(int32_t index, float x, float y, float w, float h);
    MessageRecord* Update(FrameInfo* frame) override;
    // A click on the set button writes "wallPaper<index>.bmp" into the player's folder and hands
    // it to the desktop in the background; every other record is ignored.
    void OnClick(const MessageRecord* record);
    void KillButtons();

    // The file the set button writes, in the player's folder.
    static std::string BmpFileName(int32_t index);

    int32_t wallpaperIndex = 0;
    ObjectHandle<CItemMenu> closeButton;
    ObjectHandle<CItemMenu> setButton;
    CSmoothValue scaleValueX;
    CSmoothValue scaleValueY;
    CSmoothValue positionY;
    CSmoothValue positionX;
    CSmoothValue buttonAlpha;

private:
    CItemMenu* MakeButton(int32_t id, float x, float width, const char* caption);
};
