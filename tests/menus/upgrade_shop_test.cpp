// The upgrades shop: its price file, buying and selling every level of every row at the edge of
// what the player can pay, the hearts, the hovered row's description and the rows' layout.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "chain/ball/ball.h"
#include "data/packed_file.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "menus/framework/item_menu.h"
#include "menus/shop/menu_upgrade.h"
#include "menu_scene.h"
#include "tests/support/data_image.h"

namespace {

// Row r's level L costs 100 (r + 1) + 10 L; a heart 50.
const char* const kPriceFile =
    "ROLLBACK 100 110 120\nSTOP 200 210 220\nDESTROY 300 310 320\nFIRE 400 410 420\n"
    "FREEZE 500 510 520\nLIGHTNING 600 610 620\nCROSSHAIR 700 710 720\nPAINT 800 810 820\nLIFE 50\n"
    "Rolls the chain | back [] Stops | the chain [] \n";

// Follows the same formula as the price file, so the tests can compute what they expect: row 2,
// level 1 costs 310. Levels count from 0 here, as the number already owned.
int Price(int row, int level) { return 100 * (row + 1) + 10 * level; }

UpgradePrices Read(const std::string& text)
{
    std::istringstream in(text);
    return ReadUpgradePrices(in);
}

// A row's prices are found by their place in the file. In the descriptions a bar ends a line and a
// pair of brackets ends a block.
TEST(UpgradePricesTest, ReadsThePricesAndTheDescriptionBlocks)
{
    const UpgradePrices prices = Read(kPriceFile);
    for (int r = 0; r < UpgradePrices::kRows; ++r)
        for (int l = 0; l < UpgradePrices::kLevels; ++l)
            EXPECT_EQ(prices.levels[r][l], Price(r, l)) << r << " " << l;
    EXPECT_EQ(prices.heart, 50);
    using Block = std::vector<std::string>;
    EXPECT_EQ(prices.descriptions, (std::vector<Block>{{"Rolls the chain ", " "}, {"Stops ", " "}}))
        << "\"[]\" right after a line's words leaves that line a single blank";
    // Current is the price of the next level for a player who owns the given number, Top the price
    // of the last level owned. With one level of row 2 owned, Top is the 300 paid for it; with all
    // three owned, both give 320.
    EXPECT_EQ(prices.Current(2, 0), 300);
    EXPECT_EQ(prices.Current(2, 3), 320) << "bought up: the top price";
    EXPECT_EQ(prices.Top(2, 3), 320);
    EXPECT_EQ(prices.Top(2, 1), 300);
}

// A price that cannot be read is unknown by itself: the reader goes on after it, and the prices
// that follow keep their places.
TEST(UpgradePricesTest, WhatTheFileLacksIsUnknown)
{
    struct Case {
        const char* text;
        int row, level;  // the one price unknown (-1 0: all of them)
        bool heartKnown;
    };
    // Row 8 lies past the last upgrade row, so a case that names it expects every upgrade price to
    // be known. The bad entries are a word, a negative number, a number with a letter after it and
    // one too large for an int.
    const Case cases[] = {
        {"", -1, 0, false},
        {"A 1 2 3 B 1 2 3 C 1 2 3 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 3 L 5", 8, 0, true},  // none
        {"A 1 x 3 B 1 2 3 C 1 2 3 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 3 L 5", 0, 1, true},
        {"A 1 2 3 B 1 2 3 C 1 2 -3 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 3 L 5", 2, 2, true},
        {"A 1 2 3 B 1 2 3 C 1 2 3 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 3 L 5x", 8, 0, false},
        {"A 1 2 3 B 1 2 3 C 1 2 3 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 99999999999 L 5", 7, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const UpgradePrices prices = Read(c.text);
        for (int r = 0; r < UpgradePrices::kRows; ++r)
            for (int l = 0; l < UpgradePrices::kLevels; ++l) {
                // A row of -1 marks everything unknown, as for the empty text.
                const bool unknown = c.row < 0 || (r == c.row && l == c.level);
                EXPECT_EQ(UpgradePrices::Known(prices.levels[r][l]), !unknown) << r << " " << l;
            }
        EXPECT_EQ(UpgradePrices::Known(prices.heart), c.heartKnown);
    }
    // A short file: the rows it reaches keep their prices, the rest are unknown.
    const UpgradePrices shortFile = Read("A 1 2 3 B 4 5");
    EXPECT_EQ(shortFile.levels[1][1], 5);
    EXPECT_FALSE(UpgradePrices::Known(shortFile.levels[1][2]));
    EXPECT_FALSE(UpgradePrices::Known(shortFile.levels[2][0]));
    EXPECT_TRUE(shortFile.descriptions.empty());
}

class UpgradeShopTest : public MenuScene {
protected:
    // Puts the current prices string in place as the shop's price file. A test that wants other
    // prices changes the string and calls this again before Open.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ormel_test::UseDataImage({{"Gonfig/costUpg.txt", prices}}, &error)) << error;
    }
    void TearDown() override { ClosePackedDataFile(); }

    CMenuUpgrade* Open()
    {
        auto* shop = dynamic_cast<CMenuUpgrade*>(scene.CreateObject(23, kTypeMenuUpgrade));
        shop->Show();
        Steps(30);
        return shop;
    }
    // What the level mode hands the shop for a click on the button.
    static void Click(CMenuUpgrade* shop, CItemMenu* button)
    {
        MessageRecord record;
        record.hasEvent = 1;
        record.ownerId = 1;
        record.eventCode = CItemMenu::kClick;
        // The record names the button twice, by its argument and by its pointer.
        record.senderId = button->argument;
        record.sender = button;
        shop->OnClick(&record);
    }
    // Reads the level of every row, so a test can see that a purchase touched no other upgrade.
    static std::vector<int> Levels()
    {
        std::vector<int> levels;
        for (int r = 0; r < CMenuUpgrade::kRows; ++r)
            levels.push_back(GetPlayerInfo()->GetUpgradeLevel(r));
        return levels;
    }

    // A member rather than a constant, so that a test can replace it.
    std::string prices = kPriceFile;
};

// Each level is tried one coin short, then with the exact price, then sold and bought again. For
// row 2, level 1 that means 309 coins buy nothing, 310 buy it and leave 0, and the sale returns
// 310.
TEST_F(UpgradeShopTest, EveryLevelOfEveryRowSellsAtItsPriceAndBuysBackWhatItCost)
{
    CMenuUpgrade* shop = Open();
    CPlayerInfo* player = GetPlayerInfo();
    for (int r = 0; r < CMenuUpgrade::kRows; ++r) {
        SCOPED_TRACE(r);
        CItemMenu* plus = shop->rows[r].plus.Get();
        CItemMenu* minus = shop->rows[r].minus.Get();
        ASSERT_TRUE(plus && minus);
        // The row can be read from the button's number: pluses are odd and minuses even, so row 7
        // has 15 and 14.
        EXPECT_EQ(plus->argument, 2 * r + 1);
        EXPECT_EQ(minus->argument, 2 * r);
        Click(shop, minus);
        EXPECT_EQ(player->GetUpgradeLevel(r), 0) << "nothing to sell";
        for (int level = 0; level < 3; ++level) {
            player->coins = Price(r, level) - 1;
            Click(shop, plus);
            EXPECT_EQ(player->GetUpgradeLevel(r), level) << "one coin short";
            EXPECT_EQ(player->coins, Price(r, level) - 1);
            player->coins = Price(r, level);
            Click(shop, plus);
            // Stops the test here if the purchase failed, since the sale and the levels after it
            // build on it.
            ASSERT_EQ(player->GetUpgradeLevel(r), level + 1);
            EXPECT_EQ(player->coins, 0);
            // Zero for all other rows holds only because each row is sold out again at the end of
            // its turn.
            std::vector<int> expected(CMenuUpgrade::kRows, 0);
            expected[r] = level + 1;
            EXPECT_EQ(Levels(), expected) << "only the row's own upgrade moves";
            Click(shop, minus);
            EXPECT_EQ(player->GetUpgradeLevel(r), level);
            EXPECT_EQ(player->coins, Price(r, level)) << "selling gives back the full price";
            // Bought back with the coins the sale just returned, so the next level starts from the
            // right count.
            Click(shop, plus);
        }
        player->coins = 100000;
        Click(shop, plus);
        EXPECT_EQ(player->GetUpgradeLevel(r), 3) << "no level above 3";
        EXPECT_EQ(player->coins, 100000);
        // The price text is refreshed by a frame, not by the click.
        Step();
        EXPECT_EQ(shop->rows[r].price->GetText(), std::to_string(Price(r, 2))) << "bought up: the top price";
        // Empties the row for the comparison made by the next one.
        for (int i = 0; i < 3; ++i)
            Click(shop, minus);
        EXPECT_EQ(player->GetUpgradeLevel(r), 0);
    }
}

// Three sales from two hearts: the third finds none left and pays nothing, so the coins end at
// twice 50.
TEST_F(UpgradeShopTest, HeartsSellDownToNoneAndCostThePrice)
{
    CMenuUpgrade* shop = Open();
    CPlayerInfo* player = GetPlayerInfo();
    player->lives = 2;
    player->coins = 0;
    CItemMenu* plus = shop->heartPlus.Get();
    CItemMenu* minus = shop->heartMinus.Get();
    ASSERT_TRUE(plus && minus);
    EXPECT_EQ(plus->argument, 101);
    // Row 0's minus has the argument 0 too, so the number alone does not tell the two buttons
    // apart.
    EXPECT_EQ(minus->argument, 0);
    for (int expected : {1, 0, 0}) {
        Click(shop, minus);
        EXPECT_EQ(player->lives, expected);
    }
    EXPECT_EQ(player->coins, 100);
    EXPECT_FLOAT_EQ(shop->heartPicture->frame.target, 0.0f) << "a sold heart plays its frames down";
    // One coin less than the price of a heart; the next click has exactly enough.
    player->coins = 49;
    Click(shop, plus);
    EXPECT_EQ(player->lives, 0);
    player->coins = 50;
    Click(shop, plus);
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(player->coins, 0);
    // Buying sends the picture's frames up to 20, the opposite way from a sale.
    EXPECT_FLOAT_EQ(shop->heartPicture->frame.target, 20.0f);
    EXPECT_EQ(shop->heartPicture->animating, 1);
    Step();
    EXPECT_EQ(shop->livesLabel->GetText(), "1");
    EXPECT_EQ(shop->heartPriceLabel->GetText(), "50");
    EXPECT_EQ(shop->coinLabel->GetText(), "0");
    EXPECT_EQ(shop->coinLabel->numberFace, 1);
}

// A level without a known price can be neither bought nor sold, while the levels around it still
// trade.
TEST_F(UpgradeShopTest, AnUnknownPriceKeepsItsLevelOffTheCounter)
{
    // Row 1 lacks the price of its second level, and the text ends before any heart price.
    prices = "A 10 11 12 B 20 x 22 C 30 31 32 D 1 2 3 E 1 2 3 F 1 2 3 G 1 2 3 H 1 2 3";
    // The fixture has already installed the default prices by now, so the changed ones need a
    // second call.
    SetUp();
    CMenuUpgrade* shop = Open();
    CPlayerInfo* player = GetPlayerInfo();
    player->coins = 1000;
    CItemMenu* plus = shop->rows[1].plus.Get();
    Click(shop, plus);
    EXPECT_EQ(player->GetUpgradeLevel(1), 1);
    Step();
    EXPECT_EQ(shop->rows[1].price->GetText(), "") << "level 2 shows no price";
    Click(shop, plus);
    EXPECT_EQ(player->GetUpgradeLevel(1), 1);
    EXPECT_EQ(player->coins, 980);
    // Set by hand because level 2 cannot be bought, so no click could lead to level 3.
    player->upgradeStop = 3;
    Click(shop, shop->rows[1].minus.Get());
    EXPECT_EQ(player->upgradeStop, 2) << "level 3 sells";
    Click(shop, shop->rows[1].minus.Get());
    EXPECT_EQ(player->upgradeStop, 2) << "level 2 does not";
    // 980 plus the 22 paid for level 3; the refused sale of level 2 added nothing.
    EXPECT_EQ(player->coins, 1002);
    // No heart price: no hearts traded.
    player->lives = 3;
    Click(shop, shop->heartMinus.Get());
    Click(shop, shop->heartPlus.Get());
    EXPECT_EQ(player->lives, 3);
    EXPECT_EQ(shop->heartPriceLabel->GetText(), "");
}

// Each point is checked twice: through the function that finds the row, and through a real mouse
// position and the description the shop then shows.
TEST_F(UpgradeShopTest, TheHoveredRowShowsItsDescription)
{
    struct Case {
        int x, y, row;
    };
    // Points come in pairs on either side of an edge: x counts from 108 to 511 and the first row
    // from y 121 to 159. Index 8, the hearts, answers at 469 and again from 481 to 518, with a gap
    // at 470 to 480. -1 stands for no row.
    const Case cases[] = {{300, 159, 0}, {300, 160, 1}, {300, 469, 8}, {300, 470, -1}, {300, 480, -1},
                          {300, 481, 8}, {300, 518, 8}, {300, 519, -1}, {107, 300, -1}, {108, 300, 4},
                          {511, 300, 4}, {512, 300, -1}, {300, 120, -1}, {300, 121, 0}};
    CMenuUpgrade* shop = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(CMenuUpgrade::HoveredRow(c.x, c.y), c.row);
        Mouse(c.x, c.y, false);
        Step();
        // There is one description more than there are upgrade rows; the extra one is for the
        // hearts. For -1 none may be visible.
        for (int k = 0; k <= CMenuUpgrade::kRows; ++k)
            EXPECT_EQ(shop->descriptions[k]->visible, k == c.row ? 1 : 0) << k;
    }
    EXPECT_EQ(shop->descriptions[8]->textureName, "Graphics\\menu_upgrade_text_life.jpg");
    EXPECT_EQ(shop->descriptions[5]->textureName, "Graphics\\menu_upgrade_text_LIGHTNG.jpg");
}

TEST_F(UpgradeShopTest, RowsShowTheirBallTitleAndLitLevels)
{
    GetPlayerInfo()->upgradeDestruction = 2;
    // Replaces a title with one too wide for its column, before the shop is made and lays out its
    // rows.
    TextTable["BALL OF DESTRUCTION"] = "BALL OF MIGHTY DESTRUCTION";
    auto* shop = dynamic_cast<CMenuUpgrade*>(scene.CreateObject(23, kTypeMenuUpgrade));
    shop->Show();
    EXPECT_EQ(shop->effectName, "Particles\\Menu_upgrade.prs");
    EXPECT_FLOAT_EQ(shop->width, 788.0f);
    EXPECT_FLOAT_EQ(shop->height, 572.0f);
    Steps(2);  // the scene takes the new objects in on the first
    // Lit as bought from the start, while the rest fades in.
    const auto& row = shop->rows[2];
    EXPECT_LT(shop->fade.value, 0.5f);
    // Two owned levels light the first two segments; the third stays fully transparent.
    EXPECT_EQ(row.segments[0]->color >> 24, 255u);
    EXPECT_EQ(row.segments[1]->color >> 24, 255u);
    EXPECT_EQ(row.segments[2]->color >> 24, 0u);
    for (int r = 0; r < CMenuUpgrade::kRows; ++r) {
        SCOPED_TRACE(r);
        const CMenuUpgrade::UpgradeRow& each = shop->rows[r];
        ASSERT_TRUE(each.ball.Get());
        EXPECT_EQ(each.ball->kind, CMenuUpgrade::kRowKinds[r].ball);
        EXPECT_FLOAT_EQ(each.ball->posY, CMenuUpgrade::RowY(r));
        EXPECT_EQ(each.ball->layer, 24);
        // Being a child ties the ball to the shop, which has to take it along when it closes.
        EXPECT_TRUE(shop->IsChild(each.ball.Get()));
        EXPECT_FLOAT_EQ(each.segments[1]->posX, 455.0f);
        EXPECT_FLOAT_EQ(each.minus->posY, CMenuUpgrade::RowY(r) - 1.0f);
        EXPECT_EQ(each.plus->kind, kItemUpgradePlus);
        EXPECT_EQ(each.minus->kind, kItemUpgradeMinus);
    }
    // A title wider than its column goes on two lines, split at its last blank.
    const float line = CMenuUpgrade::RowY(2) - 7.0f;
    ASSERT_TRUE(row.title2.Get());
    EXPECT_EQ(row.title->GetText(), "BALL OF MIGHTY");
    // The blank at the split stays with the second line.
    EXPECT_EQ(row.title2->GetText(), " DESTRUCTION");
    EXPECT_FLOAT_EQ(row.title->posY, line - 10.0f);
    EXPECT_FLOAT_EQ(row.title2->posY, line + 10.0f);
    // Centred on x 238 and cut to a whole pixel: a width of 101 would give 187.5 and so 187.
    EXPECT_FLOAT_EQ(row.title2->posX, std::trunc(238.0f - row.title2->GetTextWidth() / 2.0f));
    EXPECT_EQ(shop->rows[0].title->GetText(), "ROLLBACK");
    EXPECT_FALSE(shop->rows[0].title2.Get());
    EXPECT_EQ(shop->heartLabel->GetText(), "");
    // A bought level fades in.
    GetPlayerInfo()->coins = 1000;
    Click(shop, row.plus.Get());
    Steps(3);
    // Three frames after the purchase the segment is on its way, neither dark nor fully lit.
    const uint32_t rising = row.segments[2]->color >> 24;
    EXPECT_GT(rising, 0u);
    EXPECT_LT(rising, 255u);
    Steps(30);
    EXPECT_EQ(row.segments[2]->color >> 24, 255u);
}

// Balls, buttons, labels and descriptions are separate objects in the scene, so an empty scene
// shows that closing reached them all.
TEST_F(UpgradeShopTest, ClosedItGoesWithEverythingItMade)
{
    CMenuUpgrade* shop = Open();
    shop->Close();
    Steps(40);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
