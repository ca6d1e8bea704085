/*
 * Scrolls one tall text picture by moving the source row it is drawn from, and derives the rest of
 * the screen from that position. Show loads the marks and builds the children; each Update then
 * tests for the end, advances scrollPosition and picks the side picture and the wheel frame from
 * it. pictures[k] belongs to marks[k], so both lists must keep the same order.
 */
#include "menus/story/story_menu.h"

#include <cmath>
#include <cstdio>

#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/story/story_marks.h"

std::string CStoryMenu::PictureName(int k, int32_t storyVariant)
{
    // File numbers count from one in two digits, so k = 4 gives Story_pict_05.jpg; only the first
    // picture depends on the variant.
    if (k == 0 && storyVariant != 0)
        return "Graphics\\Story_pict_02_02.jpg";
    char name[40];
    std::snprintf(name, sizeof name, "Graphics\\Story_pict_%.2i.jpg", k + 1);
    return name;
}

CDrawedObject* CStoryMenu::MakePicture(int layerAbove, const std::string& name, float width, float height, float x,
                                      float y)
{
    auto* picture =
        dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + layerAbove, kTypeDrawedObject, 0, &children));
    if (picture) {
        picture->Create(name, width, height, 0);
        picture->SetPosition(x, y);
    }
    return picture;
}

bool CStoryMenu::Show(int32_t storyVariant)
{
    variant = storyVariant;
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPanel, 788.0f, 574.0f, 0);
    Open();
    effectName = kEffect;
    marks = LoadStoryMarks(kMarksFile).marks;

    auto* skip = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kButtonStorySkip, &children));
    if (skip)
        skip->Create("Graphics\\bn_normal.tga", 113.0f, 29.0f, 560.0f, 524.0f, "SKIP", -1.0f, 6.0f, 0, 0);
    skipButton = MakeHandle(skip);
    text = MakeHandle(MakePicture(2, variant == 0 ? kIntroText : kVictoryText, 362.0f, kWindowHeight, 266.0f, 285.0f));
    frame = MakeHandle(MakePicture(3, kFrame, 788.0f, 574.0f, 400.0f, 300.0f));
    pictures.clear();
    // The last mark gets no picture. Comparing k + 1 with the size keeps an empty list from
    // wrapping round, as size() - 1 would.
    for (size_t k = 0; k + 1 < marks.size(); ++k) {
        CDrawedObject* picture = MakePicture(3, PictureName(static_cast<int>(k), variant), 186.0f, 180.0f, 620.0f, 295.0f);
        if (picture)
            picture->SetAlpha(0.0f);
        // Stored even when creation failed, so that index k still matches marks[k].
        pictures.push_back(MakeHandle(picture));
    }
    wheel = MakeHandle(MakePicture(3, kWheel, 44.0f, kWheelFrameHeight, 508.0f, 478.0f));
    ApplyAlpha();
    scrollPosition = 0.0f;
    scrollSpeed = kScrollSpeed;
    return true;
}

float CStoryMenu::TextHeight() const
{
    const CDrawedObject* picture = text.Get();
    // With no texture the height is 0, so Update's end test already holds at position 0 (0 >=
    // -374) and nothing scrolls.
    return picture && picture->HasTexture() ? static_cast<float>(picture->textureRecord.imageHeight) : 0.0f;
}

void CStoryMenu::ResetScrollSpeed(const MessageRecord*)
{
    scrollSpeed = kScrollSpeed;
    if (CDrawedObject* picture = text.GetLiving())
        picture->sourceY = scrollPosition;
}

MessageRecord* CStoryMenu::Update(FrameInfo* frameInfoNow)
{
    MessageRecord* record = CBaseMenuBig::Update(frameInfoNow);
    // Tested before the move, so the last step may run a little past the end. If ResetScrollSpeed
    // restarts the text there, this stops it before it moves.
    if (scrollPosition >= TextHeight() - kWindowHeight && scrollSpeed > 0.0f)
        scrollSpeed = 0.0f;
    if (scrollPosition <= 0.0f)
        scrollPosition = 0.0f;
    scrollPosition += delta * 100.0f * scrollSpeed;
    ShowPictures();
    if (CDrawedObject* picture = text.GetLiving())
        picture->sourceY = scrollPosition;
    if (CDrawedObject* picture = wheel.GetLiving()) {
        // The wheel follows the first decimal of the position: 12.34 gives 123 tenths, frame 3 and
        // source row 267.
        const long long tenths = static_cast<long long>(scrollPosition * 10.0f);
        picture->sourceY = static_cast<float>(tenths % kWheelFrames) * kWheelFrameHeight;
    }
    return record;
}

void CStoryMenu::ShowPictures()
{
    const float shown = fade.value * 0.99f;
    if (variant != 0) {
        for (size_t k = 0; k < pictures.size(); ++k)
            if (CDrawedObject* picture = pictures[k].GetLiving())
                picture->SetAlpha(k == 0 ? shown : 0.0f);
        return;
    }
    bool found = false;
    // Goes from the last mark down, so the first one passed is the highest: with marks 0, 100, 200
    // and position 150, picture 1 shows. The test is strict, so a mark of 0 shows nothing at
    // position 0.
    for (size_t k = pictures.size(); k-- > 0;) {
        CDrawedObject* picture = pictures[k].GetLiving();
        if (!picture)
            continue;
        // The part being read: the highest mark the text has passed.
        const bool reading = !found && static_cast<float>(marks[k]) < scrollPosition;
        found = found || reading;
        picture->SetAlpha(reading ? shown : 0.0f);
    }
}
