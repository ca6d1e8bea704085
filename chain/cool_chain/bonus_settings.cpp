/*
 * Parses keyword and number pairs into settings that outlive a single chain, writing some of them
 * on into the player record. ReadFile feeds the file's text to Apply, which works from left to
 * right. Values not named in a text keep what an earlier read left.
 */
#include "chain/cool_chain/bonus_settings.h"

#include <cstdlib>
#include <iterator>
#include <sstream>

#include "data/str_stream.h"
#include "profile/player_info.h"

namespace {

constexpr int kPairs = 5;

int WholeNumber(const std::string& word) {
  // Like atoi, but a number out of range saturates instead of being undefined.
  const long long v = std::strtoll(word.c_str(), nullptr, 10);
  // These limits matter where long long is wider than int. A word without digits gives 0.
  if (v > 0x7fffffffLL) return 0x7fffffff;
  if (v < -0x7fffffffLL - 1) return -0x7fffffff - 1;
  return static_cast<int>(v);
}

}  // namespace

void BonusSettings::Apply(const std::string& text, CPlayerInfo& player) {
  std::istringstream in(text);
  std::string keyword, value;
  for (int i = 0; i < kPairs && (in >> keyword); ++i) {
    const bool known = keyword == "REPLACE" || keyword == "BONUS" || keyword == "ADDBONUS" ||
                       keyword == "UPGRADE" || keyword == "ADD_COLOR";
    // An unknown keyword still uses up one of the five turns.
    if (!known || !(in >> value)) continue;
    const int n = WholeNumber(value);
    if (keyword == "REPLACE") {
      replace = n;
      player.replaceBonusColour = n;
    } else if (keyword == "BONUS") {
      bonus = n;
    } else if (keyword == "ADDBONUS") {
      addBonus = n;
    } else if (keyword == "UPGRADE") {
      // Needs a REPLACE other than 0 and uses the bonus known so far: "REPLACE 1 BONUS 20 UPGRADE
      // 2" sets bonus 20 to level 2, but with UPGRADE ahead of BONUS the earlier id is upgraded.
      if (replace) player.SetUpgradeLevel(bonus, n);
    } else if (replace) {
      player.bonusColour = n;
    }
  }
}

void BonusSettings::ReadFile(CPlayerInfo& player) {
  CStrStream stream;
  if (!stream.Open(kPath)) return;
  Apply(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()), player);
}

BonusSettings& GetBonusSettings() {
  static BonusSettings settings;
  return settings;
}
