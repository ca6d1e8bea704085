/*
 * Builds a small, repeatable world for the chain tests: a fixed random seed, a made-up level
 * record, a straight path, and pictures and effects made in memory. SetUp borrows the global
 * player and level records and TearDown puts them back, so a test may change them freely in
 * between. ChainOf writes the wanted balls as a saved chain, has the scene create a chain from
 * them and runs one update, after which Step moves time on. Feedback from the chain lands in the
 * sounds, hints and shakes lists, which the tests read directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/scene_helpers.h"

// An uncompressed 32-bit TGA of the size, grey and opaque.
inline std::vector<uint8_t> PlainPicture(int width, int height) {
  // The 18-byte TGA header. Fields left at zero mean no id text, no colour map and an origin at 0,
  // so pixels follow directly.
  std::vector<uint8_t> tga(18, 0);
  // Type 2 is uncompressed true colour.
  tga[2] = 2;
  // Sizes are 16-bit, low byte first: a height of 2160 is 0x0870 and is written as 0x70, 0x08.
  tga[12] = static_cast<uint8_t>(width & 0xff);
  tga[13] = static_cast<uint8_t>(width >> 8);
  tga[14] = static_cast<uint8_t>(height & 0xff);
  tga[15] = static_cast<uint8_t>(height >> 8);
  tga[16] = 32;
  // The low four bits give 8 alpha bits, and bit 5 puts the first row at the top.
  tga[17] = 0x28;
  for (int i = 0; i < width * height; ++i) tga.insert(tga.end(), {128, 128, 128, 255});
  return tga;
}

// The ball pictures at their sizes in the data file.
inline bool BallPicture(const std::string& name, std::vector<uint8_t>& bytes) {
  // A row is found by its exact name, including case and backslashes; another name gives false and
  // leaves the bytes untouched. A new picture used by a chain test needs a row here.
  struct Size {
    const char* name;
    int w, h;
  };
  static const Size kSizes[] = {
      {"Graphics\\Shar_All.tga", 272, 2040},     {"Graphics\\Freeze_Ball_ice.tga", 38, 190},
      {"Graphics\\elem_FreezeBall.tga", 36, 2160}, {"Graphics\\elem_Lightball.tga", 36, 2160},
      {"Graphics\\elem_back.tga", 36, 2160},     {"Graphics\\elem_Fireball.tga", 36, 2160},
      {"Graphics\\destroy_plashka.tga", 37, 37}, {"Graphics\\destroy_bomb.tga", 37, 259},
      {"Graphics\\elem_pricel.tga", 36, 2160},   {"Graphics\\elem_stop.tga", 36, 2160},
      {"Graphics\\shadow_balls.tga", 38, 38},    {"Graphics\\sb_StopBall.jpg", 68, 1054},
      {"Graphics\\dot.tga", 8, 8},
  };
  for (const Size& s : kSizes) {
    if (name == s.name) {
      bytes = PlainPicture(s.w, s.h);
      return true;
    }
  }
  return false;
}

// A level of its own for the chain tests, a straight path along y = 300 from x = 0 to x = 1000,
// pictures and effects served from memory on the recording device, sounds and score pop-ups
// recorded.
class ChainScene : public ::testing::Test {
 protected:
  static RecordingRenderDevice& Device() {
    // Built on first use and kept until the process ends, so the pointer handed to the texture
    // manager outlives a single test.
    static RecordingRenderDevice device;
    return device;
  }

  void SetUp() override {
    // The same seed before each test keeps random choices the same whatever ran before.
    SeedGameRand(12345);
    Device().SetCallLogging(false);
    GetTextureManager()->SetDevice(&Device());
    GetTextureManager()->SetFileReader(&BallPicture);
    // Whatever effect is asked for by a .prs name, the same small periodic point emitter comes
    // back. Its texture is dot.tga, which is why BallPicture has a row for it.
    SetParticleFileReader([](const std::string& name, std::string& bytes) {
      if (name.find(".prs") == std::string::npos) return false;
      bytes =
          "<ParticleSystem><Parameter texture=\"Graphics\\dot.tga\" render=\"ADD\"/><Emiters>"
          "<Emiter type=\"POINT\" particlePerSecond=\"10\" starttime=\"0\" duaration=\"1\" periodic=\"1\">"
          "<PEP><size x=\"4\" y=\"4\"/><lifetime min=\"1\" max=\"1\"/></PEP></Emiter></Emiters>"
          "<Affectors/></ParticleSystem>";
      return true;
    });
    GetParticleManager()->SetOwner(&scene);
    GetParticleManager()->ClearTemplatesForTests();

    LinkGameplayToPlayerRecord();
    player = GetPlayerInfo();
    // The copy must be taken before ResetRun and the lines after it change the shared record.
    savedPlayer = *player;
    player->ResetRun();
    player->levelKey = kKey;
    player->difficulty = 1;
    player->hintBits = 0;
    player->savedChains[0].clear();
    player->savedChains[1].clear();
    // This is a reference to the live record: it is copied first, then overwritten, and TearDown
    // assigns the copy back.
    CLevelParams& record = CGamePlay::Instance()->GetLevelParams(kKey);
    savedRecord = record;
    record = CLevelParams();
    record.key = kKey;
    // Every difficulty gets the same numbers, so a test does not depend on which one the code
    // picks. The zero averages go with chains whose balls are just the ones a test lists.
    for (DifficultyParams& d : record.difficulty) {
      d.BEGIN_SPEED = 300;
      d.NORMAL_SPEED = 50;
      d.END_SPEED = 100;
      d.FON_DISTANCE_FOR_NORMAL_SPEED = 200;
      d.COLOR_BALL = 4;
      d.EQUAL_BALL = 1;
      d.INC_KOLBA = 30;
      d.COIN_AVERAGE = 0;
      d.BONUS_AVERAGE = 0;
      d.CRYSTALS_AVERAGE = 0;
    }
    CGamePlay::Instance()->BossChainsOf(kKey) = BossChainDesc{};

    CPathSegment line;
    // With control points at thirds of the way, x is 999t + t³, almost linear. Distance along the
    // path and x therefore agree to within about a pixel, and tests can use them interchangeably.
    line.x0 = 0, line.y0 = 300, line.x1 = 333, line.y1 = 300;
    line.x2 = 666, line.y2 = 300, line.x3 = 1000, line.y3 = 300;
    path.Build({line});

    sounds.clear();
    hints.clear();
    shakes.clear();
    // These functions hold a pointer to the fixture, so TearDown must remove them before the
    // fixture goes.
    SetChainFeedbackRecorder({[this](const std::string& key) { sounds.push_back(key); },
                              [this](float x, float y, int32_t points) { hints.push_back({x, y, points}); },
                              [this](const std::string& name) { shakes.push_back(name); }});
  }

  void TearDown() override {
    // Taken off first, so that nothing said while the scene is released reaches the lists.
    SetChainFeedbackRecorder({});
    ReleaseTestScene(scene, frame);
    *player = savedPlayer;
    CGamePlay::Instance()->GetLevelParams(kKey) = savedRecord;
  }

  // Returns the live record, so a change made through it is seen by code that reads the level
  // later. Params, however, copies the values at its call.
  DifficultyParams& Level() { return *CGamePlay::Instance()->GetLevelParams(kKey).GetDifficultyParams(1); }

  // A ball of the scene outside any chain (the launcher's kind of ball).
  CBall* LooseBall(BallKind kind, float x = 100, float y = 100) {
    auto* ball = static_cast<CBall*>(scene.CreateObject(11, kTypeBall));
    ball->Create(x, y, kind, nullptr);
    return ball;
  }

  ChainStartParams Params(int balls) {
    ChainStartParams p;
    p.path = &path;
    p.ballCount = balls;
    p.beginSpeed = Level().BEGIN_SPEED;
    p.normalSpeed = Level().NORMAL_SPEED;
    p.endSpeed = Level().END_SPEED;
    p.colourCount = Level().COLOR_BALL;
    return p;
  }

  // A chain on the path whose balls have these kinds, rear first, touching, the rear ball at
  // distance `at`; one segment, driven, at rest. The chain is in the slot of the scene (0 by
  // default).
  CCoolChain* ChainOf(const std::vector<BallKind>& kinds, float at = 300.0f, int slot = 0) {
    std::vector<BallDesc> descs;
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Balls lie 32 apart, so three from 300 are at 300, 332 and 364. Only the rear one is marked
      // as the head of a segment, which makes the chain one piece.
      descs.push_back({kinds[i], 0, at + 32.0f * static_cast<float>(i), i == 0 ? 1 : 0, 0, 0, 0});
    }
    // The chain takes its balls from this saved list when it is created, so the list must be
    // filled first.
    player->savedChains[slot] = descs;
    ChainStartParams p = Params(static_cast<int>(kinds.size()));
    // Two separate choices: the scene's slot for the chain, and the saved list it is read from.
    p.slot = p.saveSlot = slot;
    CCoolChain* chain = scene.CreateCoolChain(p);
    // Place the balls and file them.
    chain->UpdateMovement(0.0f);
    scene.Update(&frame, 0);
    frame.timeReset = 0;
    return chain;
  }

  static std::vector<CBall*> Balls(const CCoolChain* chain) {
    std::vector<CBall*> out;
    // Walks from the rear to the front. The pointers are plain ones and must not be used after a
    // ball has been deleted.
    for (CBall* b = chain->first; b; b = b->next) out.push_back(b);
    return out;
  }
  static std::vector<BallKind> Kinds(const CCoolChain* chain) {
    std::vector<BallKind> out;
    for (CBall* b = chain->first; b; b = b->next) out.push_back(b->kind);
    return out;
  }

  // One frame of the scene at 1/60 s of game time.
  void Step(float dt = 1.0f / 60.0f) {
    // Time is passed on through the clock in the frame, so it moves before the update. The 0 means
    // the scene is not paused.
    frame.gameTime += dt;
    ++frame.frameCounter;
    scene.Update(&frame, 0);
  }

  struct Hint {
    float x, y;
    int32_t points;
  };
  // The key under which the made-up level record is stored and later restored.
  static constexpr CLevelKey kKey{9, 7, 0};
  CObjectManager scene{std::string_view{}};
  FrameInfo frame;
  CBezierPath path;
  CPlayerInfo* player = nullptr;
  CPlayerInfo savedPlayer;
  CLevelParams savedRecord;
  std::vector<std::string> sounds;
  std::vector<Hint> hints;
  std::vector<std::string> shakes;
};
