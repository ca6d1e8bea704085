#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/packed_file.h"
#include "level/gameplay.h"

// The sample campaign's gameplay and level names as the game reads them from the built data
// file; the tests skip where the content target has not been built.
class CampaignFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << ": build the content target first";
    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(path, &error)) << error;
    g.ReadGameplay(CGamePlay::kGameplayPath);
    g.ReadLevelNames(CGamePlay::kLevelNamesPath);
  }
  void TearDown() override { ClosePackedDataFile(); }

  CGamePlay g;
};
