#include "menus/wallpaper/set_wallpaper.h"

#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/wallpaper/wallpapers.h"
#include "platform/desktop_wallpaper.h"
#include "platform/user_folder.h"

namespace {

// Our font's line is its baseline: 25 below the top centres the caption in its 32-high box, so
// that a click on any part of the words lands on the button.
constexpr float kCaptionDy = 25.0f;

// Value and target at the start, then gliding to the end in the flight's 30 steps.
void StartGlide(CSmoothValue& value, float from, float to)
{
    value.Reset(from);
    value.SetTarget(to);
    value.speed = std::fabs(from - to) / CSetWallpaper::kFlightSteps;
}

}  // namespace

CSetWallpaper::CSetWallpaper(CObjectManager* ownerManager) : CDrawedObject(ownerManager)
{
    type = kTypeSetWallpaper;
    for (CSmoothValue* value : {&scaleValueX, &scaleValueY, &positionY, &positionX, &buttonAlpha}) {
        value->value = value->target = 0.0f;
        value->speed = 0.01f;
    }
}

std::string CSetWallpaper::BmpFileName(int32_t index)
{
    return "wallPaper" + std::to_string(index) + ".bmp";
}

CItemMenu* CSetWallpaper::MakeButton(int32_t id, float x, float buttonWidth, const char* caption)
{
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, id, nullptr));
    if (item)
        item->Create("", buttonWidth, 32.0f, x, 550.0f, caption, -1.0f, kCaptionDy, 0, 0);
    return item;
}

bool CSetWallpaper::Show(int32_t index, float x, float y, float w, float h)
{
    SetPosition(x, y);
    CDrawedObject::Create(WallpaperPicture(index), 1024.0f, 768.0f, 0);
    wallpaperIndex = index;
    StartGlide(scaleValueX, w / 1024.0f, kFullScale);
    StartGlide(scaleValueY, h / 768.0f, kFullScale);
    StartGlide(positionX, x, 400.0f);
    StartGlide(positionY, y, 300.0f);
    buttonAlpha.Reset(0.01f);
    scaleX = scaleValueX.value;
    scaleY = scaleValueY.value;
    // Only a desktop with a tool for it is offered the picture.
    if (CurrentDesktopTool().tool != DesktopTool::kNone)
        setButton = MakeHandle(MakeButton(kSetId, 360.0f, 300.0f, "Set as desktop wallpaper"));
    // Centred where a 300-wide box at 580 would centre it, but clear of the set button's box.
    closeButton = MakeHandle(MakeButton(kCloseId, 660.0f, 140.0f, "Close"));
    return true;
}

MessageRecord* CSetWallpaper::Update(FrameInfo* frame)
{
    scaleX = scaleValueX.value;
    scaleY = scaleValueY.value;
    SetPosition(positionX.value, positionY.value);
    if (std::fabs(posX - 400.0f) < 10.0f)
        buttonAlpha.SetTarget(0.99f);
    for (const ObjectHandle<CItemMenu>* button : {&setButton, &closeButton})
        if (CItemMenu* item = button->GetLiving())
            item->SetAlpha(buttonAlpha.value);
    return CDrawedObject::Update(frame);
}

void CSetWallpaper::OnClick(const MessageRecord* record)
{
    CItemMenu* set = setButton.GetLiving();
    if (!record || !set || record->eventCode != 3 || record->sender != set)
        return;
    const DesktopToolFound tool = CurrentDesktopTool();
    const std::string folder = EnsureUserFolder();
    std::vector<uint8_t> bytes;
    std::string extension;
    if (folder.empty() ||
        !GetTextureManager()->ReadPictureBytes(WallpaperPicture(wallpaperIndex), bytes, extension)) {
        Log("Desktop wallpaper: no folder or no picture %s", WallpaperPicture(wallpaperIndex).c_str());
        return;
    }
    SetDesktopWallpaperAsync(std::move(bytes), extension, folder + "/" + BmpFileName(wallpaperIndex), tool);
}

void CSetWallpaper::KillButtons()
{
    if (CItemMenu* item = setButton.GetLiving())
        item->Kill();
    if (CItemMenu* item = closeButton.GetLiving())
        item->Kill();
}
