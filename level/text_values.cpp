/*
 * Reads single entries of a node by index. The index is tested before the kind, and the functions
 * that write through a pointer do so only on success, so a caller's default survives a failure.
 */
#include "level/text_values.h"

#include <cmath>

bool IntValue(const CTextNode& node, std::size_t index, std::int32_t* value) {
  if (index >= node.entries.size()) return false;
  const CTextEntry& e = node.entries[index];
  if (e.kind == kEntryInt) {
    *value = e.intValue;
    return true;
  }
  // The bound keeps the cast within 32 bits, beyond which it would be undefined. The fraction is
  // cut toward zero: -2.7 gives -2.
  if (e.kind == kEntryFloat && std::isfinite(e.floatValue) && std::fabs(e.floatValue) < 2.0e9f) {
    *value = static_cast<std::int32_t>(e.floatValue);
    return true;
  }
  return false;
}

bool NumberValue(const CTextNode& node, std::size_t index, double* value) {
  if (index >= node.entries.size()) return false;
  const CTextEntry& e = node.entries[index];
  if (e.kind == kEntryInt) *value = e.intValue;
  else if (e.kind == kEntryFloat) *value = e.floatValue;
  else return false;
  return true;
}

bool StringValue(const CTextNode& node, std::size_t index, std::string* value) {
  if (index >= node.entries.size() || node.entries[index].kind != kEntryString) return false;
  *value = node.entries[index].textValue;
  return true;
}

// The result points into the node itself, so it must not be used after the node or its entries are
// gone.
const CTextNode* BlockValue(const CTextNode& node, std::size_t index) {
  if (index >= node.entries.size() || node.entries[index].kind != kEntryBlock) return nullptr;
  return &node.entries[index].subNode;
}
