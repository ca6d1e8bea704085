/*
 * Builds the table with formatted stream reads, so line breaks count as plain spaces.
 */
#include "engine/shake_table.h"

#include <locale>
#include <sstream>

ShakeTable ParseShakeTable(std::string_view text)
{
    ShakeTable table;
    std::istringstream in{std::string(text)};
    // Keeps the decimal separator a dot whatever the global locale is.
    in.imbue(std::locale::classic());
    for (;;) {
        std::string name;
        in >> name;
        if (name.empty())
            break;  // nothing left
        ShakeEntry entry;
        if (!(in >> entry.amplitude >> entry.second))
            break;  // an incomplete entry ends the file
        table[name] = entry;
    }
    return table;
}
