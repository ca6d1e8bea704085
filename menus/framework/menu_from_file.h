#pragma once

#include <string>
#include <vector>

#include "data/text_node.h"
#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CItemMenu;
class CSectionFile;

// One item of a menu file's screen with the name its clicks report.
struct MenuItemEntry {
    ObjectHandle<CItemMenu> item;
    std::string name;  // the item's EVENT, empty when it has none
};

// A modal menu built from a UTF-16 menu file of the data file (factory type 46), such as
// "Gonfig\exit.txt". A "PS" node names the hover effect; a "SCREEN" section holds the items:
// "SHIFT_DOWN_TEXT" and "SHIFT_SYMBOL" set the press offset and letter spacing of the items
// after them, and every other block is an item (FILENAME, COORD, SIZE, POS_TEXT, EVENT, TEXT).
// Blocks named "FON" (layer L) and "BASE" (L + 1) stand at their own coordinates and become the
// origin of the items after them, which lie on L + 2. Every item sends kButtonFromFile; the
// mode tells them apart with GetClickedName.
class CMenuFromFile : public CBaseMenuBig {
public:
    explicit CMenuFromFile(CObjectManager* owner);
    ~CMenuFromFile() override;

    // Builds and opens the menu. A missing file gives an empty menu (and a log line).
    void LoadFromFile(const std::string& file, float x, float y);
    // The same from an open reader (a file's text already in memory).
    void LoadFromReader(CSectionFile& reader, float x, float y);
    void ReadScreenSection(const CTextNode& section);
    // "-" for a record that is no click; the name of this menu's item that sent it; "" when
    // none of them did.
    std::string GetClickedName(const MessageRecord* record) const;

    float originX = 0.0f;
    float originY = 0.0f;
    std::vector<MenuItemEntry> namedItems;

private:
    struct ItemBlock;
    struct SectionState;
    void CreateItem(const CTextNode& block, const SectionState& section, std::vector<MenuItemEntry>& out);
};
