#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "data/storage_stream.h"
#include "level/gameplay.h"
#include "menus/map/map_mode.h"
#include "menus/map/map_sign.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "tests/support/harness.h"

// The world map in the running game on the headless harness, entered for a fresh player at a
// level key. One frame is 1/60 s of real time, 0.0125 s of game time.
class MapModeTest : public ::testing::Test {
protected:
    static constexpr int kPlayX = 607, kPlayY = 509;  // the PLAY button's centre
    static constexpr int kMenuX = 194, kMenuY = 509;  // the MENU button's centre

    void StartAt(CLevelKey key, int newMap = 0)
    {
        *GetPlayerInfo() = CPlayerInfo();
        GetPlayerInfo()->levelKey = key;
        GetPlayerInfo()->newMapStep = newMap;
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "1"})) << h.Error();
        while (GetSoundManager()->LoadNext() >= 0) {
        }
        h.RunFrames(1);
        map = dynamic_cast<CMapMode*>(h.App().CurrentMode());
        ASSERT_NE(map, nullptr);
    }

    // Enters the map anew (from the map itself), with the player at that key.
    void Reenter(CLevelKey key)
    {
        GetPlayerInfo()->levelKey = key;
        h.App().RequestStartMode(kModeMap);
        h.RunFrames(1);
    }

    // The knots of the map path file, in world pixels: (x, -z) of each knot line.
    static std::vector<CVector2> FileKnots()
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadDataFile("Gonfig\\map_path.ase", &bytes));
        const std::string text(bytes.begin(), bytes.end());
        std::vector<CVector2> knots;
        size_t at = 0;
        while ((at = text.find("*SHAPE_VERTEX_KNOT", at)) != std::string::npos) {
            int index = 0;
            float x = 0, y = 0, z = 0;
            if (std::sscanf(text.c_str() + at, "*SHAPE_VERTEX_KNOT %d %f %f %f", &index, &x, &y, &z) == 4)
                knots.push_back(CVector2(x, -z));
            ++at;
        }
        return knots;
    }

    GameHarness h;
    CMapMode* map = nullptr;
};
