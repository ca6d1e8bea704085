/*
 * These tests pin the exact spelling and size of the name tables, whose entries are joined into
 * texture file names, and the mapping from background numbers to names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/name_tables.h"

TEST(NameTablesTest, SizesAndSpellings)
{
    // There is one title fewer than keys, so index 8, "life", must not be used on the titles.
    EXPECT_EQ(BonusTitles.size(), 8u);
    EXPECT_EQ(BonusKeys.size(), 9u);
    EXPECT_EQ(BonusBallTextureNames.size(), 9u);
    EXPECT_STREQ(BonusKeys[8], "life");
    EXPECT_EQ(std::string("Graphics\\menu_upgrade_text_") + BonusKeys[4] + ".jpg", "Graphics\\menu_upgrade_text_freez.jpg");
    EXPECT_STREQ(BonusKeys[5], "LIGHTNG");
    EXPECT_STREQ(BonusTitles[2], "BALL OF DESTRUCTION");
    EXPECT_EQ(std::string("elem_") + BonusBallTextureNames[8], "elem_UniversalBall.tga");
}

TEST(NameTablesTest, BackgroundNumbers)
{
    const struct {
        int number;
        const char* name;
    } cases[] = {{1, "Fon_01"}, {9, "Fon_09"}, {24, "Fon_24"}, {25, "Fon_Snake_01"}, {36, "Fon_Snake_12"}};
    for (const auto& c : cases)
        EXPECT_STREQ(BackgroundName(c.number), c.name) << c.number;
    // Valid numbers run from 1 to 36. From 25 on the snake names count from 1 again, so 36 gives
    // 36 - 24 = 12, and numbers outside the range give null.
    EXPECT_EQ(BackgroundName(0), nullptr);
    EXPECT_EQ(BackgroundName(37), nullptr);
    for (int n = 1; n <= 24; ++n) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "Fon_%02d", n);
        EXPECT_STREQ(BackgroundName(n), expected);
    }
}
