#pragma once

#include <optional>
#include <string>

class CPlayerInfo;

// Three caption words of menu files are completed with the player's state: the level word
// ("LEVEL", "Level", "Niveau", "Nivel" and the Russian word) with " stage-level", "Schwierigkeitsgrad"
// with ": " and the difficulty, "Punkte" with ": " and the shown score. Nothing for any other
// caption (the whole caption is compared, case-sensitively).
std::optional<std::string> CompleteCaption(const std::string& caption, const CPlayerInfo& player);
