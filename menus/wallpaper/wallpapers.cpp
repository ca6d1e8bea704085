/*
 * Shows the wallpapers as a grid of thumbnails, with a plate over each one the player has not
 * earned. Show builds panel, thumbnails, plates, hover frame and button once; Update then checks
 * the player record every frame, moves the frame under the mouse and writes a click into the
 * menu's own message. ClickedThumbnail turns that message back into an index, so it has to be
 * asked before the next Update clears it.
 */
#include "menus/wallpaper/wallpapers.h"

#include "app/frame_info.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

std::string WallpaperPicture(int index)
{
    // Indexes count from zero and file names from one: index 0 is wallpaper_1.
    return "Graphics\\wallpaper_" + std::to_string(index + 1);
}

bool IsWallpaperEarned(int index, const CPlayerInfo& player)
{
    // A wallpaper is earned when its stage lies behind the player: in world 3 indexes 0 and 1 are
    // open, in world 1 none. A completed game opens them all.
    return player.gameCompleted || index <= player.levelKey.world - 2;
}

CWallpapers::CWallpapers(CObjectManager* ownerManager) : CBaseMenuBig(ownerManager)
{
    type = kTypeWallpapers;
}

CWallpapers::Point CWallpapers::GetThumbnailPosition(int index)
{
    // Four to a row, and the integer division gives the row: index 5 is column 1, row 1, at (312,
    // 302).
    return {static_cast<float>(index % 4) * 172.0f + 140.0f, static_cast<float>(index / 4) * 138.0f + 164.0f};
}

CDrawedObject* CWallpapers::MakePicture(int32_t layerOffset, const std::string& picture, float w, float h, Point at)
{
    auto* object = dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + layerOffset, kTypeDrawedObject, 0, &children));
    if (!object)
        return nullptr;
    object->Create(picture, w, h, 0);
    object->SetPosition(at.x, at.y);
    return object;
}

bool CWallpapers::Show()
{
    SetPosition(400.0f, 300.0f);
    const bool made = CDrawedObject::Create(kPanelPicture, 787.0f, 572.0f, 0);
    Open();
    for (int i = 0; i < kCount; ++i) {
        CDrawedObject* thumbnail = MakePicture(1, WallpaperPicture(i), 1024.0f, 768.0f, GetThumbnailPosition(i));
        if (thumbnail)
            thumbnail->scaleX = thumbnail->scaleY = kThumbnailScale;
        thumbnails[i] = MakeHandle(thumbnail);
        // Layer 3 puts the plate above both the thumbnail (1) and the hover frame (2).
        CDrawedObject* plate = MakePicture(3, kPlatePicture, 115.0f, 86.0f, GetThumbnailPosition(i));
        if (plate) {
            plate->SetAlpha(0.01f);
            // Hidden until the first Update has looked at the player record.
            plate->SetVisible(0);
        }
        plates[i] = MakeHandle(plate);
    }
    hoverFrame = MakeHandle(MakePicture(2, kFramePicture, 115.0f, 86.0f, GetThumbnailPosition(0)));
    auto* close = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kCloseId, &children));
    // The button picture's own size (116 x 58 a row), centred where a 115 x 29 one at (343, 533)
    // would be.
    if (close)
        close->Create("Graphics\\bn_normal.tga", 116.0f, 58.0f, 342.5f, 518.5f, "CLOSE", -1.0f, 37.0f, 0, 0);
    closeButton = MakeHandle(close);
    sourceX = sourceY = 0.0f;
    state = 0;
    ApplyAlpha();
    // Reports the panel only; a missing child does not change the result.
    return made;
}

MessageRecord* CWallpapers::Update(FrameInfo* frame)
{
    // Rebuilt before the base update, while a click is written after it, so an old click never
    // carries over. hasEvent is set even without a click, so readers must look at value.
    message = MessageRecord{};
    message.hasEvent = 1;
    message.senderId = argument;
    message.state = state;
    message.flag = 1;
    CBaseMenuBig::Update(frame);
    // Without a frame there is no mouse to test, and the message goes out with no click.
    if (!frame)
        return &message;
    const float mouseX = static_cast<float>(frame->mouseX), mouseY = static_cast<float>(frame->mouseY);
    const CPlayerInfo& player = *GetPlayerInfo();
    for (int i = 0; i < kCount; ++i) {
        CDrawedObject* plate = plates[i].GetLiving();
        const bool covered = !IsWallpaperEarned(i, player);
        // Decided anew each frame, so a newly earned picture loses its plate without rebuilding
        // the menu.
        if (plate)
            plate->SetVisible(covered ? 1 : 0);
        CDrawedObject* thumbnail = thumbnails[i].GetLiving();
        // A covered thumbnail takes neither the hover frame nor a click.
        if (covered || !thumbnail || !thumbnail->IsPointInside(mouseX, mouseY))
            continue;
        // Nothing moves the frame back, so it stays on the last thumbnail the mouse was over.
        if (CDrawedObject* ring = hoverFrame.GetLiving())
            ring->SetPosition(thumbnail->posX, thumbnail->posY);
        if (frame->leftClick) {
            message.value = kThumbnailClicked;
            message.value2 = i;
        }
    }
    return &message;
}

int CWallpapers::ClickedThumbnail(const MessageRecord* record) const
{
    // Compares the address, not the contents: only the record that Update returned counts, and a
    // copy of it gives -1.
    if (!record || record != &message || !record->hasEvent || record->value != kThumbnailClicked)
        return -1;
    // The range check lets the caller use any result but -1 as an index into the thumbnails.
    return record->value2 >= 0 && record->value2 < kCount ? record->value2 : -1;
}
