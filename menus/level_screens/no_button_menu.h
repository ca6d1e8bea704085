#pragma once

#include <string>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CFont;

// The info box (factory type 31): a small panel at the screen centre with up to three centred
// lines of text and no button, shown at the start of a level and while play is paused. Only its
// opener closes it. The lines are laid out by what they hold: three lines at y 270, 290, 310;
// two at 275 and 305; one at 290. The second and third use the highlighted glyph row.
class CNoButtonMenu : public CBaseMenuBig {
public:
    static constexpr const char* kPicture = "Graphics\\NoButton_menu.jpg";
    static constexpr float kCentreX = 400.0f;

    explicit CNoButtonMenu(CObjectManager* owner) : CBaseMenuBig(owner) {}

    // The panel, the fade-in and the three lines, each showing the text of "CAPTION". Returns true.
    bool Show();
    // Keys of the text table or finished texts; the layout follows on the next update.
    void SetCaption(std::string line1, std::string line2, std::string line3);
    MessageRecord* Update(FrameInfo* frame) override;

    ObjectHandle<CFont> lines[3];

private:
    void LayOut();
};
