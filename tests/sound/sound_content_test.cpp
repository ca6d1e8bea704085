#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "data/packed_file.h"
#include "platform/audio.h"
#include "sound/sound_list.h"
#include "sound/sound_manager.h"
#include "tests/support/test_env.h"

namespace {

using ormel_test::ReadFile;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  const std::string s = ReadFile(path);
  return {s.begin(), s.end()};
}

const std::string kSounds = std::string(ORMEL_GEN_DIR) + "/Sounds/";

// The shipped list names every sound the game plays, and the generator made each file.
TEST(SoundContent, ListCoversTheGameAndEveryFileExists) {
  const auto entries =
      ParseSoundList(ReadFile(std::string(ORMEL_SOURCE_DIR) + "/content/data/Gonfig/sounds.lst"));
  std::set<std::string> keys;
  for (const SoundListEntry& e : entries) {
    keys.insert(e.key);
    struct stat st;
    EXPECT_EQ(stat((kSounds + e.file).c_str(), &st), 0) << e.file;
  }
  for (const char* key : {"BALL_SHOT", "COMBO", "LEVEL_START", "VIKAT", "BALL_EXPLODE5",
                          "FREEZEBALL0", "FREEZEBALL3", "BACKUPG2", "WARNING_HEART", "BUTTON_OVER",
                          "MENU", "MAP", "LEVEL1", "LEVEL2", "DIALOG"})
    EXPECT_TRUE(keys.count(key)) << key;
  for (const SoundListEntry& e : entries)
    EXPECT_EQ(e.music, e.key == "MENU" || e.key == "MAP" || e.key == "LEVEL1" ||
                           e.key == "LEVEL2" || e.key == "DIALOG") << e.key;
}

// The SDL_mixer backend on SDL's dummy driver (the test main selects it): a generated sound
// loads, plays, stops.
TEST(SoundContent, MixerSmokeTestOnTheDummyDriver) {
  auto audio = OpenMixerAudio();
  if (!audio) GTEST_SKIP() << "no dummy audio driver";
  const int sample = audio->LoadSample(ReadBytes(kSounds + "heartbeat.wav"));
  ASSERT_NE(sample, 0);
  EXPECT_NEAR(audio->SampleLength(sample), 0.9f, 0.01f);
  EXPECT_EQ(audio->LoadSample({1, 2, 3}), 0);
  const int first = audio->Play(sample, true, 0.5f);
  ASSERT_NE(first, 0);
  EXPECT_TRUE(audio->IsActive(first));
  audio->Pause(first);
  EXPECT_TRUE(audio->IsActive(first));
  audio->Stop(first);
  EXPECT_FALSE(audio->IsActive(first));
  const int second = audio->Play(sample, false, 1.0f);  // likely the same mixer channel
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  audio->Stop(first);  // a dead id never reaches the new sound
  EXPECT_TRUE(audio->IsActive(second));
}

// The whole manager as the game runs it: the list and the sounds from data.dat, the mixer on
// the dummy driver. Every shipped sound decodes, and one plays and stops.
TEST(SoundContent, EveryPackedSoundLoadsIntoTheMixer) {
  std::string error;
  if (!IsPackedDataFileOpen() && !OpenPackedDataFile(kPackedDataFileName, &error))
    GTEST_SKIP() << "no data.dat in the game folder: " << error;
  auto audio = OpenMixerAudio();
  if (!audio) GTEST_SKIP() << "no dummy audio driver";
  CSoundManager manager(std::move(audio), nullptr, [] { return CSoundManager::Volumes{}; });
  manager.Init();
  int loaded = 0;
  for (int n; (n = manager.LoadNext()) >= 0;) loaded = n;
  const auto entries =
      ParseSoundList(ReadFile(std::string(ORMEL_SOURCE_DIR) + "/content/data/Gonfig/sounds.lst"));
  EXPECT_EQ(loaded, static_cast<int>(entries.size()));
  EXPECT_GT(manager.FindSample("MENU")->length, 15.0f);  // the sample's own length
  CSoundInstance music = manager.PlaySoundEx("MENU", 1);
  manager.Update(0.02f);
  EXPECT_TRUE(music.IsStarted());
  manager.Update(0.02f);
  EXPECT_TRUE(music);
  music = CSoundInstance::StopChain(music);
  manager.Update(0.02f);
  manager.Update(0.02f);
  EXPECT_EQ(manager.InstanceCount(), 0u);
}

}  // namespace
