#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CItemMenu;

// The story screen (factory type 37): a long text picture scrolls up through the parchment's
// window, the picture beside it follows the part being read, a wheel turns with the text, and
// SKIP (-243) lets the player go on. Variant 0 is the introduction of a new game, any other the
// victory after the last stage. Its opener closes it on SKIP; at the end of the text it waits.
class CStoryMenu : public CBaseMenuBig {
public:
    static constexpr const char* kMarksFile = "Gonfig\\story.txt";
    static constexpr const char* kPanel = "Graphics\\Story_menu.jpg";
    static constexpr const char* kIntroText = "Graphics\\Story_pergament_01.jpg";
    static constexpr const char* kVictoryText = "Graphics\\Story_pobeda.jpg";
    static constexpr const char* kFrame = "Graphics\\Story_pergament.gif";
    static constexpr const char* kWheel = "Graphics\\Story_koleso.jpg";
    static constexpr const char* kEffect = "Particles\\Menu_story.prs";
    static constexpr float kWindowHeight = 374.0f;
    static constexpr float kScrollSpeed = 0.05f;
    static constexpr int kWheelFrames = 10;
    static constexpr float kWheelFrameHeight = 89.0f;

    explicit CStoryMenu(CObjectManager* owner) : CBaseMenuBig(owner) {}

    // Builds and opens the menu for the variant; true.
    bool Show(int32_t storyVariant);
    MessageRecord* Update(FrameInfo* frame) override;
    // Any event of the frame keeps the text moving (the end of the text stops it again).
    void ResetScrollSpeed(const MessageRecord* record);

    bool IsVictory() const { return variant != 0; }
    // Picture k's name for the variant.
    static std::string PictureName(int k, int32_t storyVariant);

    int32_t variant = 0;
    std::vector<int32_t> marks;
    float scrollPosition = 0.0f;
    float scrollSpeed = kScrollSpeed;
    ObjectHandle<CItemMenu> skipButton;
    ObjectHandle<CDrawedObject> frame;
    ObjectHandle<CDrawedObject> text;
    std::vector<ObjectHandle<CDrawedObject>> pictures;
    ObjectHandle<CDrawedObject> wheel;

private:
    CDrawedObject* MakePicture(int layerAbove, const std::string& name, float width, float height, float x, float y);
    void ShowPictures();
    float TextHeight() const;
};
