#pragma once

#include <string>

class CPlayerInfo;

// "Gonfig\bonuses.txt": five pairs of a keyword and a whole number, read again at every chain
// start. The three numbers live for the whole run; a pair acts on the pairs after it.
struct BonusSettings {
  static constexpr const char* kPath = "Gonfig\\bonuses.txt";

  int replace = 0;    // REPLACE: every bonus position carries `bonus`
  int bonus = 16;     // BONUS: that bonus id, and the upgrade UPGRADE sets
  int addBonus = 0;   // ADDBONUS: added to the level's bonus average

  // Applies the pairs of a text; REPLACE, UPGRADE and ADD_COLOR also write the player record.
  // An unknown keyword takes no value: the next word is read as the next keyword.
  void Apply(const std::string& text, CPlayerInfo& player);
  // Reads the file of the data file; a missing file changes nothing.
  void ReadFile(CPlayerInfo& player);
};

// The run's settings.
BonusSettings& GetBonusSettings();
