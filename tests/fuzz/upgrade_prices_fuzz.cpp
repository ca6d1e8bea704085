// The upgrade shop's price reader on any text, then every price lookup the shop makes at any
// level a record may hold.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "menus/shop/upgrade_prices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const UpgradePrices prices = ReadUpgradePrices(in);
    for (int row = -1; row <= UpgradePrices::kRows; ++row)
        for (int level = -2; level <= 5; ++level) {
            const int32_t current = prices.Current(row, level), top = prices.Top(row, level);
            if (current < UpgradePrices::kUnknown || top < UpgradePrices::kUnknown)
                __builtin_trap();
        }
    return 0;
}
