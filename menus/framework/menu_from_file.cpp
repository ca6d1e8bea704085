/*
 * Turns the blocks of a menu text file into the buttons and pictures of one menu, and later maps a
 * click record back to the name its item was given. LoadFromFile opens the file and hands it to
 * LoadFromReader, which takes it block by block; a SCREEN block goes to ReadScreenSection, and
 * from there each nested block that is not a setting goes to CreateItem. The origin and the
 * section's settings carry over from earlier blocks to later ones, so the order of blocks in the
 * file decides where items stand and how they look.
 */
#include "menus/framework/menu_from_file.h"

#include <memory>

#include "data/section_file.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "menus/framework/caption_completion.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Missing values read as 0 or empty; numbers are used as integers.
int32_t IntValue(const CTextNode& node, size_t index)
{
    // Covers nodes that are too short: a COORD with the single number 50 gives x = 50 and y = 0.
    if (index >= node.entries.size())
        return 0;
    const CTextEntry& entry = node.entries[index];
    switch (entry.kind) {
    case kEntryInt: return entry.intValue;
    // The cast cuts towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    case kEntryFloat: return static_cast<int32_t>(entry.floatValue);
    default: return 0;
    }
}

std::string TextValue(const CTextNode& node, size_t index)
{
    if (index >= node.entries.size() || node.entries[index].kind == kEntryBlock)
        return {};
    return node.entries[index].textValue;
}

}  // namespace

// What an item block says.
struct CMenuFromFile::ItemBlock {
    std::string picture;
    float x = 0, y = 0, width = 0, height = 0, captionDx = 0, captionDy = 0;
    std::string event;
    std::string caption;

    explicit ItemBlock(const CTextNode& block)
    {
        // The nodes may come in any order, an absent one leaves its default, and of two with the
        // same name the later wins.
        for (const CTextEntry& entry : block.entries) {
            if (entry.kind != kEntryBlock)
                continue;
            const CTextNode& n = entry.subNode;
            if (n.name == "FILENAME")
                picture = "Graphics\\" + TextValue(n, 0);
            else if (n.name == "COORD")
                Pair(n, x, y);
            else if (n.name == "SIZE")
                Pair(n, width, height);
            else if (n.name == "POS_TEXT")
                Pair(n, captionDx, captionDy);
            else if (n.name == "EVENT")
                event = TextValue(n, 0);
            else if (n.name == "TEXT")
                caption = TextValue(n, 0);
        }
    }

    static void Pair(const CTextNode& n, float& a, float& b)
    {
        a = static_cast<float>(IntValue(n, 0));
        b = static_cast<float>(IntValue(n, 1));
    }
};

struct CMenuFromFile::SectionState {
    int32_t pressOffset = 0;
    int32_t letterSpacing = 0;
};

CMenuFromFile::CMenuFromFile(CObjectManager* ownerManager) : CBaseMenuBig(ownerManager) {}

CMenuFromFile::~CMenuFromFile() = default;

void CMenuFromFile::LoadFromFile(const std::string& file, float x, float y)
{
    CSectionFile reader(file);
    if (!reader.IsOpened())
        Log("Menu file missing: %s", file.c_str());
    LoadFromReader(reader, x, y);
}

void CMenuFromFile::LoadFromReader(CSectionFile& reader, float x, float y)
{
    // Open plays the opening sound: once is enough.
    CDrawedObject::Create("", x, y, 0);
    Open();
    originX = x;
    originY = y;
    for (;;) {
        // The node is handled before its end flag is tested, so a last block that carries the flag
        // itself is not lost.
        const CTextNode node = reader.ReadBlock();
        if (node.name == "PS")
            effectName = TextValue(node, 0);
        else if (node.name == "SCREEN")
            ReadScreenSection(node);
        if (node.endOfFile)
            break;
    }
    ApplyAlpha();
}

void CMenuFromFile::ReadScreenSection(const CTextNode& section)
{
    // Offset and spacing start at 0 again for each SCREEN section, whereas the origin is a member
    // and lives on into the next one.
    SectionState state;
    std::vector<MenuItemEntry> items;
    // The first value is the section's name.
    for (size_t i = 1; i < section.entries.size(); ++i) {
        const CTextEntry& entry = section.entries[i];
        if (entry.kind != kEntryBlock)
            continue;
        const CTextNode& node = entry.subNode;
        if (node.name == "SHIFT_DOWN_TEXT")
            state.pressOffset = IntValue(node, 0);
        else if (node.name == "SHIFT_SYMBOL")
            state.letterSpacing = IntValue(node, 0);
        else
            CreateItem(node, state, items);
    }
    // The list is replaced, not extended: GetClickedName knows the items of the section read last.
    namedItems = std::move(items);
}

void CMenuFromFile::CreateItem(const CTextNode& block, const SectionState& section,
                               std::vector<MenuItemEntry>& out)
{
    ItemBlock item(block);
    float x = item.x, y = item.y;
    int32_t itemLayer = layer + 2;
    // With a BASE at (100, 50), a following item with COORD 20, 30 stands at (120, 80). The origin
    // is used for the items read after it; those already made do not move.
    if (block.name == "BASE" || block.name == "FON") {
        originX = item.x;
        originY = item.y;
        itemLayer = block.name == "BASE" ? layer + 1 : layer;
    } else {
        x += originX;
        y += originY;
    }
    auto* made = dynamic_cast<CItemMenu*>(owner->CreateObject(itemLayer, kTypeItemMenu, kButtonFromFile, &children));
    if (!made)
        return;
    // A completed caption overrides the x worked out above but keeps y: a text 300 wide gives x =
    // 400 - 150 = 250. The measuring font is a local and is gone before the item is set up.
    if (std::optional<std::string> completed = CompleteCaption(item.caption, *GetPlayerInfo())) {
        item.caption = *completed;
        // Centred on the screen, measured in the plain face without spacing.
        CFont measure(owner);
        measure.Create(0.0f, 0.0f, false, 0);
        measure.SetText(item.caption);
        x = 400.0f - measure.GetTextWidth() / 2.0f;
    }
    made->Create(item.picture, item.width, item.height, x, y, item.caption, item.captionDx, item.captionDy,
                 section.pressOffset, section.letterSpacing);
    out.push_back({MakeHandle(made), item.event});
}

std::string CMenuFromFile::GetClickedName(const MessageRecord* record) const
{
    if (!record || record->eventCode != 3)
        return "-";
    // An empty result can also mean an item of this menu that has no EVENT, since its stored name
    // is empty too.
    for (const MenuItemEntry& entry : namedItems) {
        CItemMenu* item = entry.item.Get();
        if (item && static_cast<const CGameObject*>(item) == record->sender)
            return entry.name;
    }
    return {};
}
