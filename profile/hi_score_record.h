#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the hi-score table: the 44-byte stream of a player in data.hi.
struct HiScoreRecord {
  static constexpr std::size_t kSize = 44;
  static constexpr std::size_t kMaxName = 15;

  std::string name;  // Windows-1252, at most 15 characters
  std::int32_t score = 0;
  std::uint32_t difficulty = 0;
  std::int32_t world = 0;
  std::int32_t level = 0;

  // A longer name is stored as its first 15 characters.
  std::vector<std::uint8_t> Encode() const;
  // Nothing when the stream is shorter than a record or its name length is out of range.
  static std::optional<HiScoreRecord> Decode(const std::vector<std::uint8_t>& bytes);

  friend bool operator==(const HiScoreRecord&, const HiScoreRecord&) = default;
};
