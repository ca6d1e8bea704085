/*
 * Walks the running game from the loading screen through name entry, difficulty, story and help,
 * using simulated clicks and keys. Each step waits, within a frame limit, for the state or dialog
 * it needs and returns false if that does not come. StartGameFromMenu chains the steps after
 * loading, so PassLoadingScreen comes first. The typing helpers at the end work on whichever field
 * takes the keys.
 */
#include "tests/support/main_menu_steps.h"

#include "menus/profiles/enter_name_menu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "menus/help/help_menu1.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/story/story_menu.h"
#include "platform/key_codes.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"

// Null while another mode is current, which callers use as the test for being in the menu.
CMenuMode* MenuModeOf(GameHarness& h) { return dynamic_cast<CMenuMode*>(h.App().CurrentMode()); }

bool RunUntilStartPrompt(GameHarness& h)
{
    return h.RunUntil([](GameHarness& g) {
        CMenuMode* menu = MenuModeOf(g);
        // The limit of 1200 frames is 20 seconds of game clock at 1/60 s a frame.
        return menu && menu->LoadingCounter() == CMenuMode::kLoadingDone;
    }, 1200);
}

bool PassLoadingScreen(GameHarness& h)
{
    if (!RunUntilStartPrompt(h))
        return false;
    // If loading is already over there is no prompt to click.
    if (!MenuModeOf(h)->Loading())
        return true;
    h.Click(400, 401);
    return h.RunUntil([](GameHarness& g) { return MenuModeOf(g) && !MenuModeOf(g)->Loading(); }, 300);
}

void ForgetPlayers()
{
    CProfileManager* profiles = GetProfileManager();
    // A file that does not exist is fine: the result of remove is not looked at. The player in
    // memory is reset too, since deleting the files alone would leave it loaded.
    std::remove(profiles->PlayerFilePath().c_str());
    std::remove(profiles->HiScoreFilePath().c_str());
    profiles->Player() = CPlayerInfo();
    profiles->SetCurrentPlayerName(u"");
}

bool SkipIntroStory(GameHarness& h)
{
    CMenuMode* menu = MenuModeOf(h);
    if (!menu || !h.RunUntil([menu](GameHarness&) { return menu->StoryMenu() != nullptr; }, 30))
        return false;
    h.RunFrames(20);
    // Fetched again after the 20 frames, as the story may have closed meanwhile.
    const CStoryMenu* story = menu->StoryMenu();
    if (!story || !story->skipButton.Get())
        return false;
    ClickItem(h, *story->skipButton.Get());
    return true;
}

bool AcceptNameEntry(GameHarness& h)
{
    CMenuMode* menu = MenuModeOf(h);
    // Also true when the menu mode is not current; StartGameFromMenu makes its own check for that.
    if (!menu || menu->State() != kMenuEnterName)
        return true;
    // The state can be set before the dialog object exists, so the object is waited for
    // separately.
    if (!h.RunUntil([menu](GameHarness&) { return menu->EnterNameMenu() != nullptr; }, 100))
        return false;
    h.RunFrames(20);  // faded in
    ClickItem(h, *menu->EnterNameMenu()->okButton.Get());
    return h.RunUntil([menu](GameHarness&) { return menu->State() == kMenuMain; }, 100);
}

bool StartGameFromMenu(GameHarness& h)
{
    if (!AcceptNameEntry(h))
        return false;
    CMenuMode* menu = MenuModeOf(h);
    if (!menu || !h.RunUntil([menu](GameHarness&) { return menu->MainMenu() && menu->State() == kMenuMain; }, 100))
        return false;
    if (!ClickButton(h, menu->MainMenu(), "START"))
        return false;
    h.RunFrames(2);
    // The state after START tells the two paths apart: the difficulty choice means a new game,
    // otherwise the continue dialog is expected. ClickButton returns false if the chosen dialog is
    // null.
    const bool fresh = menu->State() == kMenuDifficulty;
    if (!ClickButton(h, fresh ? menu->DifficultyDialog() : menu->ContinueDialog(), fresh ? "EASY" : "GAME"))
        return false;
    if (fresh && !SkipIntroStory(h))
        return false;
    // A new game shows the help after its intro story: the player reads on with CONTINUE.
    if (fresh) {
        if (!h.RunUntil([menu](GameHarness&) { return menu->HelpMenu() != nullptr; }, 60))
            return false;
        h.RunFrames(20);
        ClickItem(h, *menu->HelpMenu()->continueButton.Get());
    }
    // Success means that the current mode is no longer the menu, whichever mode follows.
    return h.RunUntil([](GameHarness& g) { return g.ModeIndex() != kModeMenu; }, 60);
}

namespace {

// The key that types the letter or digit on a common keyboard; 0 for other characters.
uint8_t KeyOf(char c)
{
    // Key codes run on along each keyboard row, so a row's first code plus the position gives the
    // key: 'd' is at index 2 of the third row, hence kKeyA + 2.
    static const char* const kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t kFirst[] = {kKey1, kKeyQ, kKeyA, kKeyZ};
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t row = 0; row < 4; ++row) {
        // strchr also matches the terminating NUL, so a NUL character has to be ruled out
        // separately.
        if (const char* at = std::strchr(kRows[row], lower); at && lower != '\0')
            return static_cast<uint8_t>(kFirst[row] + (at - kRows[row]));
    }
    return 0;
}

}  // namespace

void TypeKeys(GameHarness& h, const std::string& text)
{
    for (const char c : text) {
        const uint8_t key = KeyOf(c);
        // Shift goes down before the letter and up after it, while the text event carries the
        // character in its own case. Characters KeyOf does not know are sent with key 0 and their
        // text.
        const bool shift = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (shift)
            h.KeyDown(kKeyLeftShift);
        h.KeyDown(key);
        h.TypeText(key, std::string(1, c));
        // Frames run both with the key down and after its release, so a doubled letter arrives as
        // two presses.
        h.RunFrames(2);
        h.KeyUp(key);
        if (shift)
            h.KeyUp(kKeyLeftShift);
        h.RunFrames(2);
    }
}

void EraseField(GameHarness& h)
{
    h.KeyDown(kKeyBackspace);
    // The hold is 90 frames, 1.5 seconds of game clock, whatever the field contains.
    h.RunFrames(90);
    h.KeyUp(kKeyBackspace);
    h.RunFrames(1);
}
