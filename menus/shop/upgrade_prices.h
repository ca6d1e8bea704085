#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// What "Gonfig\costUpg.txt" holds: the price of each of the three levels of the eight upgrades
// (in the shop's row order), the price of a heart, and the description blocks after them.
//
// The file is white-space separated tokens: nine price entries, each a label token and then three
// prices (one for the ninth, the heart), then description blocks: "|" ends a line, "[]" ends a
// block (the line in progress becomes a single blank), every other token is a word of the line.
struct UpgradePrices {
    static constexpr int kRows = 8;
    static constexpr int kLevels = 3;
    // A price the file does not give (short file, no number, negative): not for sale.
    static constexpr int32_t kUnknown = -1;

    UpgradePrices();

    // The price of the level above `level` (0..2), or of level 3 once bought up: what the plus
    // button costs and what the row shows.
    int32_t Current(int row, int level) const;
    // What selling back the top level of a row at `level` (1..3) returns.
    int32_t Top(int row, int level) const;
    static bool Known(int32_t price) { return price >= 0; }

    std::array<std::array<int32_t, kLevels>, kRows> levels;
    int32_t heart = kUnknown;
    std::vector<std::vector<std::string>> descriptions;  // one block per row, then the hearts
};

// Reads the file's text; every price it lacks is logged.
UpgradePrices ReadUpgradePrices(std::istream& in);
// The file of the data file; a missing file gives no prices at all.
UpgradePrices LoadUpgradePrices(const std::string& path);
