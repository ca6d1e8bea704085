/*
 * Builds a panel with three text lines and keeps them centred while it is open. SetCaption only
 * hands new texts to the lines. LayOut runs after the base class in each Update, measures what the
 * lines hold and moves them.
 */
#include "menus/level_screens/no_button_menu.h"

#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"

namespace {

constexpr float kThreeLines[3] = {270.0f, 290.0f, 310.0f};
constexpr float kTwoLines[2] = {275.0f, 305.0f};
constexpr float kOneLine = 290.0f;

}  // namespace

bool CNoButtonMenu::Show()
{
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPicture, 376.0f, 141.0f, 0);
    Open();
    for (int i = 0; i < 3; ++i) {
        CFont* font = MakeChildFont(kCentreX, kThreeLines[i]);
        if (font) {
            font->SetText("CAPTION");
            font->SetHighlight(i == 0 ? 0 : 1);
        }
        lines[i] = MakeHandle(font);
    }
    return true;
}

void CNoButtonMenu::SetCaption(std::string line1, std::string line2, std::string line3)
{
    const std::string* texts[3] = {&line1, &line2, &line3};
    for (int i = 0; i < 3; ++i) {
        if (CFont* font = lines[i].Get())
            font->SetText(*texts[i]);
    }
}

MessageRecord* CNoButtonMenu::Update(FrameInfo* frame)
{
    MessageRecord* record = CBaseMenuBig::Update(frame);
    LayOut();
    return record;
}

void CNoButtonMenu::LayOut()
{
    CFont* font[3] = {lines[0].GetLiving(), lines[1].GetLiving(), lines[2].GetLiving()};
    auto place = [](CFont* line, float y) {
        // A line is placed by its left edge, so half its width is taken off: a text 100 wide
        // starts at x 350.
        if (line)
            line->SetPosition(kCentreX - line->GetTextWidth() / 2.0f, y);
    };
    auto holds = [](const CFont* line) { return line && !line->GetText().empty(); };
    // The last filled line decides: with text in the third, all three take their places even if
    // the second is empty. Lines outside the chosen case stay where they were.
    if (holds(font[2])) {
        for (int i = 0; i < 3; ++i)
            place(font[i], kThreeLines[i]);
    } else if (holds(font[1])) {
        place(font[0], kTwoLines[0]);
        place(font[1], kTwoLines[1]);
    } else {
        place(font[0], kOneLine);
    }
}
