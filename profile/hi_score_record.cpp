/*
 * Packs a hi-score row into a fixed layout and unpacks it in the same field order: a zero word, 16
 * bytes of name, then six words (4 + 16 + 24 = 44).
 */
#include "profile/hi_score_record.h"

#include <algorithm>

#include "profile/byte_io.h"

std::vector<std::uint8_t> HiScoreRecord::Encode() const {
  const std::size_t length = std::min(name.size(), kMaxName);
  // Zero-filled, so the bytes after a short name are stored as zeros.
  char text[16] = {};
  std::copy_n(name.data(), length, text);
  CByteWriter out;
  out.U32(0);
  out.Bytes(text, sizeof text);
  out.U32(static_cast<std::uint32_t>(length));
  out.U32(static_cast<std::uint32_t>(kMaxName));
  out.I32(score);
  out.U32(difficulty);
  out.I32(world);
  out.I32(level);
  return std::move(out.Buffer());
}

std::optional<HiScoreRecord> HiScoreRecord::Decode(const std::vector<std::uint8_t>& bytes) {
  CByteReader in(bytes);
  std::uint32_t unused = 0;
  char text[16];
  std::uint32_t length = 0;
  std::uint32_t capacity = 0;
  HiScoreRecord r;
  if (!in.U32(&unused) || !in.Bytes(text, sizeof text) || !in.U32(&length) ||
      !in.U32(&capacity) || !in.I32(&r.score) || !in.U32(&r.difficulty) || !in.I32(&r.world) ||
      !in.I32(&r.level))
    return std::nullopt;
  // Must come before assign, which would read past text for a length over 16.
  if (length > kMaxName) return std::nullopt;
  r.name.assign(text, length);
  return r;
}
