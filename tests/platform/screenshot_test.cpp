/*
 * Writes an 800 x 600 ARGB picture to PNG and loads it back word for word, then drives both calls
 * into failures that must return false.
 */
#include <gtest/gtest.h>

#include "platform/screenshot.h"
#include "tests/support/test_env.h"

namespace {

TEST(Screenshot, PngKeepsEveryArgbWord)
{
    std::vector<uint32_t> picture(800 * 600);
    // Multiplying scatters the index over the colour bits, so neighbouring pixels differ and a
    // swapped channel or shifted row breaks the comparison.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    picture[0] = 0x80FF0000;  // alpha survives too
    const std::string path = ormel_test::MakeTempDir("video") + "/shot.png";
    std::string error;
    ASSERT_TRUE(SavePng(path, picture, &error)) << error;
    std::vector<uint32_t> back;
    int width = 0, height = 0;
    ASSERT_TRUE(LoadPng(path, back, width, height, &error)) << error;
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(back, picture);
}

TEST(Screenshot, ReportsWhatFailed)
{
    std::vector<uint32_t> back;
    int width = 0, height = 0;
    std::string error;
    EXPECT_FALSE(LoadPng(ormel_test::MakeTempDir("video") + "/missing.png", back, width, height, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    EXPECT_FALSE(SavePng("/nonexistent-dir/x.png", std::vector<uint32_t>(4), &error, 2, 2));
    // Three words cannot fill a 2 x 2 picture, so the size check must refuse.
    EXPECT_FALSE(SavePng(ormel_test::MakeTempDir("video") + "/small.png", std::vector<uint32_t>(3), &error, 2, 2));
}

}  // namespace
