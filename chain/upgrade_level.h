#pragma once

#include "chain/ball_kind.h"

// The player's upgrade level of a bonus as its effects use it, 0..3: the record may hold any
// number (a stored 7 acts as 3), and keys and effect names only exist for these four.
int BonusUpgradeLevel(UpgradeKind kind);
