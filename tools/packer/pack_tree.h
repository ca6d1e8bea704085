#pragma once

// Builds the tree of a data file from source folders laid out like it.

#include "platform/compound_file.h"
#include "tools/packer/pack_rules.h"

#include <string>
#include <vector>

// Merges every folder into one tree; storageNames are made at the top even when empty. A name
// the format cannot hold, or a path that two folders both supply, fails with a reason.
bool BuildPackTree(const std::vector<std::string>& folders, const std::vector<std::string>& storageNames,
    const PackRules& rules, CompoundTreeNode* root, std::string* error);
