/*
 * Passes a menu sound key first to the replaceable listener, if one is set, and then to the sound
 * manager; empty keys reach neither.
 */
#include "menus/framework/menu_sound.h"

#include "sound/sound_manager.h"

namespace {

MenuSoundListener& Listener()
{
    // Built on first use, so it is ready whenever the first caller comes.
    static MenuSoundListener listener;
    return listener;
}

}  // namespace

void PlayMenuSound(const std::string& key)
{
    if (key.empty())
        return;
    if (Listener())
        Listener()(key);
    GetSoundManager()->PlaySound(key);
}

MenuSoundListener SetMenuSoundListener(MenuSoundListener listener)
{
    MenuSoundListener old = std::move(Listener());
    Listener() = std::move(listener);
    return old;
}
