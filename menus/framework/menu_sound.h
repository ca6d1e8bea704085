#pragma once

#include <functional>
#include <string>

// Menus play their clicks and dialog sounds by key through here: the game's sound manager, and
// a listener that hears every key asked for (tests; the sound manager only answers keys it has
// loaded).
void PlayMenuSound(const std::string& key);

using MenuSoundListener = std::function<void(const std::string& key)>;
// Returns the listener it replaces.
MenuSoundListener SetMenuSoundListener(MenuSoundListener listener);
