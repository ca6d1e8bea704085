/*
 * Extends a few fixed caption words with the player's level, difficulty or score, and returns
 * nullopt for the rest so that the caller can tell that nothing was completed.
 */
#include "menus/framework/caption_completion.h"

#include "profile/player_info.h"

namespace {

// The Russian word for "level" in Windows-1251, as the menu files of that language carry it.
constexpr const char* kLevelWords[] = {"LEVEL", "Level", "Niveau", "Nivel", "\xD3\xF0\xEE\xE2\xE5\xED\xFC"};
constexpr const char* kDifficultyNames[] = {"Leicht", "Normal", "Schwer"};

bool IsLevelWord(const std::string& caption)
{
    for (const char* word : kLevelWords) {
        if (caption == word)
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> CompleteCaption(const std::string& caption, const CPlayerInfo& player)
{
    // With world 2 and level 5, "Level" becomes "Level 2-5".
    if (IsLevelWord(caption))
        return caption + " " + std::to_string(player.levelKey.world) + "-" + std::to_string(player.levelKey.level);
    if (caption == "Schwierigkeitsgrad") {
        const uint32_t d = player.difficulty;
        // A difficulty of 3 or more has no name here and leaves the caption ending in ": ".
        return caption + ": " + (d < 3 ? kDifficultyNames[d] : "");
    }
    if (caption == "Punkte")
        return caption + ": " + std::to_string(static_cast<int32_t>(player.score.value));
    return std::nullopt;
}
