/*
 * Checks stream names, compares them and puts them in order. Both comparisons fold one unit at a
 * time, so two names of which neither is less than the other are also the same name.
 */
#include "profile/stream_name.h"

#include <algorithm>

namespace {

// Simple upper-casing over Latin-1 and the basic Latin, the letters player names use.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // 0xf7 is the division sign; subtracting 32 would turn it into the multiplication sign 0xd7.
  if (c >= 0xe0 && c <= 0xfe && c != 0xf7) return static_cast<char16_t>(c - 32);
  // The capital of this letter lies outside Latin-1, so the offset of 32 does not reach it.
  if (c == 0xff) return 0x178;
  return c;
}

}  // namespace

bool IsValidStreamName(const std::u16string& name) {
  if (name.empty() || name.size() > kMaxStreamNameUnits) return false;
  for (char16_t c : name)
    if (c == u'\\' || c == u'/' || c == u':' || c == u'!' || c == 0) return false;
  return true;
}

bool SameStreamName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

bool StreamNameLess(const std::u16string& a, const std::u16string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
  // With an equal beginning the shorter name comes first.
  return a.size() < b.size();
}
