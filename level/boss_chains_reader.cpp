// The BOSS_CHAIN section of "Gonfig\gameplay.txt": per level its CHAIN texts and its MONETA.
#include "engine/log.h"
#include "level/gameplay.h"
#include "level/text_values.h"

// Builds each level's entry in a local description and stores it whole, so a later entry for the
// same key replaces the earlier one instead of adding to it.
void CGamePlay::ReadBossChains(const CTextNode& node) {
  for (const CTextEntry& entry : node.entries) {
    if (entry.kind != kEntryBlock) continue;
    const CTextNode& level = entry.subNode;
    CLevelKey key{0, 0, 0};
    if (!IntValue(level, 0, &key.world) || !IntValue(level, 1, &key.level)) {
      Log("BOSS_CHAIN entry \"%s\" needs a stage and a level: skipped", level.name.c_str());
      continue;
    }
    BossChainDesc desc;
    for (std::size_t i = 0; i < level.entries.size(); ++i) {
      const CTextNode* item = BlockValue(level, i);
      if (!item) continue;
      std::string chain;
      std::int32_t coins = 0;
      if (item->name == "CHAIN") {
        if (StringValue(*item, 1, &chain)) {
          // The length is added before the move, which leaves the text unspecified. Chains of 3
          // and 5 codes give a total of 8.
          desc.total += static_cast<std::int32_t>(chain.size());
          desc.chains.push_back(std::move(chain));
        } else {
          Log("CHAIN of level %d-%d without its text: skipped", key.world, key.level);
        }
      } else if (item->name == "MONETA") {
        // With several readable MONETA values the last one wins.
        if (IntValue(*item, 0, &coins)) desc.coinValue = coins;
      }
    }
    bossChains[key] = std::move(desc);
  }
}
