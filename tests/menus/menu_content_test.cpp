// The shipped menu content in data.dat: the pictures at the sizes the menus draw them, a font
// that can draw every shipped text and what a name needs, and the sample menu file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/packed_file.h"
#include "engine/font.h"
#include "engine/font_tables.h"
#include "engine/object_factory.h"
#include "engine/texture_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "platform/recording_render_device.h"

namespace {

// Each test starts from freshly read font tables and textures made by the recording device. The
// managers and tables are global, so the destructor has to undo what the constructor installed, or
// the next fixture would inherit it.
class MenuContentTest : public testing::Test {
protected:
    MenuContentTest()
    {
        // The device goes in before anything is loaded, so that pictures end up where
        // RecordingRenderDevice::TexturePixels can read them back.
        GetTextureManager()->SetDevice(&device);
        ResetFontTables();
        LoadFontTables();
    }
    ~MenuContentTest() override
    {
        ResetFontTables();
        // Textures are released while their device is still installed, and the manager forgets the
        // device before the member itself is destroyed, since a destructor's body runs ahead of
        // its members' destruction.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
    }

    RecordingRenderDevice device;
};

TEST_F(MenuContentTest, PicturesHaveTheSizesTheMenusDraw)
{
    struct Picture {
        const char* name;
        uint32_t width, height;
        bool alpha;  // transparent somewhere
    };
    // Sizes are those of the whole sheet, not of one button: bn_normal holds two rows, 2 x 58 =
    // 116 pixels high, so a button drawn from it is 116 x 58.
    const Picture pictures[] = {
        {"Graphics\\bn_normal.tga", 116, 116, true},   // two rows of 58
        {"Graphics\\bn_long.tga", 307, 120, true},     // two rows of 60
        {"Graphics\\bn_middle.tga", 180, 96, true},    // rest and active
        {"Graphics\\bn_help.tga", 48, 48, true},
        {"Graphics\\menu_options_slider.tga", 200, 20, true},
        {"Graphics\\menu_options_chbox.tga", 24, 24, true},
        {"Graphics\\Kursor_edit.tga", 9, 24, true},
        {"Graphics\\menu_options_fon.jpg", 420, 320, false},
        {"Graphics\\dialog_panel.tga", 300, 96, true},
        {"Graphics\\dialog_question.tga", 380, 190, true},
        {"Graphics\\Big_menu_4_buttons.jpg", 360, 400, false},
        {"Graphics\\menu_credits_fon.jpg", 480, 440, false},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const TextureRecord* record = GetTextureManager()->GetTexture(p.name, 0, 0);
        // Stops the test on a null record, because the lines below read through it.
        ASSERT_TRUE(record);
        EXPECT_EQ(record->imageWidth, p.width);
        EXPECT_EQ(record->imageHeight, p.height);
        const std::vector<uint32_t>& pixels = RecordingRenderDevice::TexturePixels(record->texture);
        // Alpha is the top byte. One pixel below 16 of 255 makes a picture count as transparent,
        // so a picture listed with false may not have a single such pixel.
        const bool transparent = std::any_of(pixels.begin(), pixels.end(), [](uint32_t c) { return (c >> 24) < 16; });
        EXPECT_EQ(transparent, p.alpha);
    }
    // The slider's knob sits at the left edge; the rest of its strip is clear.
    const TextureRecord* slider = GetTextureManager()->GetTexture("Graphics\\menu_options_slider.tga", 0, 0);
    const std::vector<uint32_t>& knob = RecordingRenderDevice::TexturePixels(slider->texture);
    // Rows are textureWidth pixels apart in memory, which need not equal the picture's own width;
    // pixel (x, y) is at y * stride + x.
    const size_t stride = slider->textureWidth;
    // Row 10 is the middle of the 20-pixel strip: column 6 lies on the knob, column 100 halfway
    // along the clear part.
    EXPECT_GT(knob[10 * stride + 6] >> 24, 200u);
    EXPECT_EQ(knob[10 * stride + 100] >> 24, 0u);
}

TEST_F(MenuContentTest, TheFontDrawsEveryShippedTextAndWhatANameNeeds)
{
    ASSERT_FALSE(FontChars.empty());
    // Letters, digits and the four marks for names come first; the shipped texts are appended
    // below, and repeated characters are simply looked up again.
    std::string needed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_.";
    for (const auto& [key, text] : TextTable)
        needed += text;
    for (char c : needed)
        EXPECT_NE(std::find(FontChars.begin(), FontChars.end(), c), FontChars.end())
            << "missing glyph 0x" << std::hex << (static_cast<unsigned>(c) & 0xFF);
}

TEST_F(MenuContentTest, TheSampleMenuHasEveryKindOfNode)
{
    CObjectManager scene("");
    // The factory returns a base pointer, hence the cast. The layer given here, 20, is the base
    // for the layers of the items: the BASE panel checked at the end is on 20 + 1.
    auto* menu = dynamic_cast<CMenuFromFile*>(scene.CreateObject(20, kTypeMenuFromFile));
    menu->LoadFromFile("Gonfig\\sample_menu.txt", 0, 0);
    EXPECT_EQ(menu->effectName, "Particles\\MenuHover.prs");
    std::vector<MenuItemKind> kinds;
    std::vector<std::string> names;
    // Entries come in file order. Every item adds its kind, but only one with an event adds a
    // name, so ten kinds stand against two names.
    for (const MenuItemEntry& entry : menu->namedItems) {
        kinds.push_back(entry.item.Get()->kind);
        if (!entry.name.empty())
            names.push_back(entry.name);
    }
    EXPECT_EQ(kinds, (std::vector<MenuItemKind>{kItemOptionsFon, kItemCaption, kItemCaption, kItemSlider, kItemSlider,
                                                kItemCheckBox, kItemCheckBox, kItemPicture, kItemNormal, kItemNormal}));
    EXPECT_EQ(names, (std::vector<std::string>{"OK", "CANCEL"}));
    const CItemMenu& label = *menu->namedItems[1].item.Get();
    EXPECT_EQ(label.width, 0.0f);
    EXPECT_EQ(label.height, 0.0f);
    EXPECT_EQ(menu->namedItems[2].item.Get()->caption->GetText(), "LEVEL 1-1");
    EXPECT_EQ(menu->namedItems[7].item.Get()->layer, 21) << "the BASE panel";
}

// The shared dialogs' files: each parses, carries the button names its handler tests, and every
// picture and text it names is in the data file.
TEST_F(MenuContentTest, TheSharedDialogFilesCarryTheirButtonsAndResolve)
{
    struct DialogFile {
        const char* file;
        std::vector<std::string> events;
    };
    // Names are listed in file order, since the comparison below checks order and number as well
    // as spelling.
    const DialogFile files[] = {
        {"Gonfig\\exit.txt", {"EXIT", "CANCEL"}},
        {"Gonfig\\leave.txt", {"EXIT", "CANCEL"}},
        {"Gonfig\\credits.txt", {"OK1"}},
        {"Gonfig\\menuesc.txt", {"CONTINUE", "HELP", "OPTION", "LEAVE"}},
        {"Gonfig\\optionsInMenu.txt", {"OK1", "CREDITS"}},
        {"Gonfig\\options.txt", {"OK1", "CREDITS"}},
    };
    CObjectManager scene("");
    for (const DialogFile& f : files) {
        SCOPED_TRACE(f.file);
        auto* menu = dynamic_cast<CMenuFromFile*>(scene.CreateObject(20, kTypeMenuFromFile));
        menu->LoadFromFile(f.file, 0, 0);
        std::vector<std::string> events;
        std::vector<std::string> captions;
        for (const MenuItemEntry& entry : menu->namedItems) {
            const CItemMenu& item = *entry.item.Get();
            if (!entry.name.empty())
                events.push_back(entry.name);
            // Captions are text alone and need no picture; every other kind must have found its
            // texture.
            if (item.kind != kItemCaption) {
                EXPECT_TRUE(item.HasTexture()) << "no picture for " << entry.name;
            }
            // An item without text has an empty key and is skipped. count looks the key up without
            // inserting it, as operator[] would.
            if (!item.CaptionKey().empty()) {
                EXPECT_TRUE(TextTable.count(item.CaptionKey())) << "no text for " << item.CaptionKey();
            }
        }
        EXPECT_EQ(events, f.events);
        EXPECT_EQ(menu->effectName, "Particles\\MenuHover.prs");
    }
    // The options' controls are the ones that write the player's settings.
    auto* options = dynamic_cast<CMenuFromFile*>(scene.CreateObject(20, kTypeMenuFromFile));
    options->LoadFromFile("Gonfig\\optionsInMenu.txt", 0, 0);
    std::vector<std::string> controls;
    for (const MenuItemEntry& entry : options->namedItems) {
        const CItemMenu& item = *entry.item.Get();
        // Sliders and check boxes go into one list, identified by caption key, so the comparison
        // fixes their order in the file but not which of the two kinds each one is.
        if (item.kind == kItemSlider || item.kind == kItemCheckBox)
            controls.push_back(item.CaptionKey());
    }
    EXPECT_EQ(controls, (std::vector<std::string>{"Musik", "Soundeffekte", "Vollbild", "Ton aus"}));
}

}  // namespace
