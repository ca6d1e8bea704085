#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/text_node.h"

// Picking values out of a text-tree node by index; false when the value is missing or of
// another kind, so that short lines can be skipped.

// An integer word (a float word counts by its whole part).
bool IntValue(const CTextNode& node, std::size_t index, std::int32_t* value);
// An integer or float word, as the 32-bit value the file holds.
bool NumberValue(const CTextNode& node, std::size_t index, double* value);
bool StringValue(const CTextNode& node, std::size_t index, std::string* value);
// The node held by a block value; null for other kinds.
const CTextNode* BlockValue(const CTextNode& node, std::size_t index);
