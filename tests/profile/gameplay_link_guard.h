#pragma once

#include "profile/player_info.h"

namespace profile_test {

// Puts a gameplay-to-player link in place for one scope and the previous one back at its end,
// also when an assertion leaves the test early.
class ScopedGameplayLink {
public:
  explicit ScopedGameplayLink(const PlayerGameplayLink& link) : m_saved(GetPlayerGameplayLink()) {
    SetPlayerGameplayLink(link);
  }
  ~ScopedGameplayLink() { SetPlayerGameplayLink(m_saved); }
  ScopedGameplayLink(const ScopedGameplayLink&) = delete;
  ScopedGameplayLink& operator=(const ScopedGameplayLink&) = delete;

private:
  PlayerGameplayLink m_saved;
};

}  // namespace profile_test
