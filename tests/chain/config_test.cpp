/*
 * Checks how the settings file is read into three numbers. A case writes its text to a fresh
 * temporary file, builds a CConfig from the path and compares the fields; a value not given in the
 * file stays at 2.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "chain/config.h"
#include "tests/support/test_env.h"

namespace {

std::string WriteIni(const std::string& text)
{
    const std::string path = ormel_test::MakeTempDir("ini") + "/conf.ini";
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
}

struct ConfigCase {
    const char* text;
    float bonusWeight;
    float speedBall;
    float ballWeight;
};

class ConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTest, ReadsTheParameterSection)
{
    const ConfigCase& c = GetParam();
    const CConfig config(WriteIni(c.text).c_str());
    EXPECT_EQ(config.bonusWeight, c.bonusWeight);
    EXPECT_EQ(config.speedBall, c.speedBall);
    EXPECT_EQ(config.ballWeight, c.ballWeight);
}

// Only the parameter section counts, and section and key names ignore case. Spaces around the
// equals sign and carriage returns do no harm. A value that starts with digits gives those, so
// 12abc is 12, while x gives 0 and not the default. A line after a semicolon is skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigTest,
    ::testing::Values(ConfigCase{"", 2, 2, 2},
                      ConfigCase{"[parameter]\nbonusWeight=5\n", 5, 2, 2},
                      ConfigCase{"[other]\nbonusWeight=5\n[parameter]\nspeedBall=7\n", 2, 7, 2},
                      ConfigCase{"[Parameter]\r\nBONUSWEIGHT = 3\r\nballWeight=x\r\n", 3, 2, 0},
                      ConfigCase{"[parameter]\nbonusWeight=12abc\n; ballWeight=9\n", 12, 2, 2}));

TEST(ConfigFileTest, AMissingFileGivesTheDefaults)
{
    const CConfig config((ormel_test::MakeTempDir("ini") + "/absent.ini").c_str());
    EXPECT_EQ(config.bonusWeight, 2.0f);
    EXPECT_EQ(config.ballWeight, 2.0f);
}

// A FIFO would block the start; a link to /dev/zero would never end.
TEST(ConfigFileTest, WhatIsNoRegularFileGivesTheDefaults)
{
    for (const ormel_test::HostileCase& c : ormel_test::kHostileFiles) {
        const std::string path = ormel_test::MakeTempDir("ini") + "/conf.ini";
        // Without the special file in place the path would merely be missing, which is the case of
        // the test above.
        ASSERT_TRUE(ormel_test::MakeHostileFile(path, c.kind)) << c.name;
        const CConfig config(path.c_str());
        EXPECT_EQ(config.bonusWeight, 2.0f) << c.name;
        EXPECT_EQ(config.speedBall, 2.0f) << c.name;
    }
}

}  // namespace
