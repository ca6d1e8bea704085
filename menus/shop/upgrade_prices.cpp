/*
 * Turns the price file's text into an UpgradePrices and answers which price applies at a given
 * level. All prices start as unknown and are overwritten in file order, so a short file leaves the
 * rest unknown. Reading goes rows, heart, descriptions, and a part is read only if the one before
 * it was complete, because nothing but token order tells them apart.
 */
#include "menus/shop/upgrade_prices.h"

#include <algorithm>
#include <charconv>

#include "data/str_stream.h"
#include "engine/log.h"
#include "engine/name_tables.h"

namespace {

// A whole token as a price; anything else (a word, "12x", a sign, out of range) is none.
int32_t ParsePrice(const std::string& token)
{
    int32_t value = UpgradePrices::kUnknown;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    // "12x" parses as 12 but stops before the end, and "-5" parses whole, so both extra tests are
    // needed.
    if (error != std::errc() || stop != end || value < 0)
        return UpgradePrices::kUnknown;
    return value;
}

// Reads the prices of one entry after its label; false at the end of the file.
bool ReadEntry(std::istream& in, int32_t* prices, int count)
{
    std::string token;
    if (!(in >> token))
        return false;  // no label
    for (int i = 0; i < count; ++i) {
        if (!(in >> token))
            return false;
        // Stored as read: an entry that ends after 10 and 20 keeps both and leaves the third
        // unknown. A bad token costs just its own price.
        prices[i] = ParsePrice(token);
    }
    return true;
}

void ReadDescriptions(std::istream& in, std::vector<std::vector<std::string>>& blocks)
{
    std::vector<std::string> block;
    std::string line, token;
    while (in >> token) {
        if (token == "|") {
            block.push_back(line);
            line.clear();
        } else if (token == "[]") {
            // Words since the last "|" are dropped here: "Slow balls | down []" gives the lines
            // "Slow balls " and " ".
            block.push_back(" ");
            blocks.push_back(std::move(block));
            block.clear();
            line.clear();
        } else {
            line += token + " ";
        }
    }
    // A last block without its "[]" is still kept, including its unfinished line.
    if (!line.empty())
        block.push_back(line);
    if (!block.empty())
        blocks.push_back(std::move(block));
}

void LogUnknownPrices(const UpgradePrices& prices)
{
    for (int row = 0; row < UpgradePrices::kRows; ++row)
        for (int level = 0; level < UpgradePrices::kLevels; ++level)
            if (!UpgradePrices::Known(prices.levels[row][level]))
                Log("costUpg.txt: no price for %s level %d", BonusTitles[row], level + 1);
    if (!UpgradePrices::Known(prices.heart))
        Log("costUpg.txt: no price for a heart");
}

}  // namespace

UpgradePrices::UpgradePrices()
{
    for (auto& row : levels)
        row.fill(kUnknown);
}

int32_t UpgradePrices::Current(int row, int level) const
{
    if (row < 0 || row >= kRows)
        return kUnknown;
    // With prices 10, 20, 30, levels 0, 1, 2 and 3 give 10, 20, 30 and 30, so a buyer must check
    // for the top level itself.
    return levels[row][std::clamp(level, 0, kLevels - 1)];
}

int32_t UpgradePrices::Top(int row, int level) const
{
    if (row < 0 || row >= kRows || level < 1)
        return kUnknown;
    // Level 1 gives the first price and level 3 the third, the same ones Current asked for those
    // steps.
    return levels[row][std::min(level, kLevels) - 1];
}

UpgradePrices ReadUpgradePrices(std::istream& in)
{
    UpgradePrices prices;
    bool complete = true;
    for (int row = 0; row < UpgradePrices::kRows && complete; ++row)
        complete = ReadEntry(in, prices.levels[row].data(), UpgradePrices::kLevels);
    if (complete && ReadEntry(in, &prices.heart, 1))
        ReadDescriptions(in, prices.descriptions);
    LogUnknownPrices(prices);
    return prices;
}

UpgradePrices LoadUpgradePrices(const std::string& path)
{
    CStrStream file;
    if (!file.Open(path))
        Log("Can't open %s", path.c_str());
    // Reading goes on after a failed open, so the missing prices are logged as well.
    UpgradePrices prices = ReadUpgradePrices(file);
    file.Close();
    return prices;
}
