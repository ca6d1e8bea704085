/*
 * Checks the sound manager against a fake audio library that records what it is asked, and the
 * list parser on a text of its own. The fixture loads a small list through a loader that answers
 * from memory. Each manager test then asks for sounds by key, steps the manager with made-up frame
 * times, and looks at the handle or at the fake's channel. Play, pause, stop and fade requests
 * take effect in Update, so checks on them follow one; the focus calls act at once.
 */
#include <gtest/gtest.h>

#include "sound/sound_manager.h"
#include "tests/sound/fake_audio_backend.h"

namespace {

// Fields are key, file, fade-in seconds, length, an extra number and volume in percent. BROKEN
// fails on its length, MISSING in the loader and REJECTED in the backend; good entries follow
// them, so loading has to go on past a failure.
const char* kList =
    "EARLY early.wav 0 1 0 100\n"
    "{SOUNDS}\n"
    "BALL_SHOT shot.wav 0 -1 0 100\n"
    "QUIET quiet.wav 0 1 0 40\n"
    "FADEIN swell.wav 2 1 0 80\n"
    "LOUD loud.wav 0 1 0 150\n"
    "BROKEN broken.wav 0 x1 0 100\n"
    "MISSING nowhere.wav 0 1 0 100\n"
    "REJECTED bad.wav 0 1 0 100\n"
    "{MUSICS}\n"
    "MENU_MUSIC menu.wav 0 -1 0 70\n"
    "TRACKER tune.mo3 0 1 0 100\n"
    "NOTTRACKER mo3tune.wav 0 1 0 100\n";

class SoundManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto backend = std::make_unique<CFakeAudioBackend>();
    // Taken before the move below, which leaves backend null. The manager owns the fake from then
    // on, so this pointer is good only while the manager lives.
    fake = backend.get();
    // A sound's bytes are its own path. bad.wav needs a case to itself because its path begins
    // with "Sounds", not "bad", and the fake would accept it.
    auto loader = [](const std::string& path, std::vector<std::uint8_t>* bytes) {
      std::string text;
      if (path == "Gonfig\\sounds.lst")
        text = kList;
      else if (path == "Sounds\\bad.wav")
        text = "bad";
      else if (path != "Sounds\\nowhere.wav")
        text = path;
      else
        return false;
      bytes->assign(text.begin(), text.end());
      return true;
    };
    // The callback reads the fixture's member when called, so a test can change volumes in
    // mid-play and the next update picks it up.
    manager = std::make_unique<CSoundManager>(std::move(backend), loader,
                                              [this] { return volumes; });
    manager->Init();
    // LoadNext works in steps and returns a negative number once the list is done.
    while (manager->LoadNext() >= 0) {
    }
  }
  CFakeAudioBackend::Channel& ChannelOf(int ch = 0) { return fake->channels[ch]; }

  CFakeAudioBackend* fake = nullptr;
  std::unique_ptr<CSoundManager> manager;
  CSoundManager::Volumes volumes;
};

TEST_F(SoundManagerTest, ListSectionsLengthsAndSkippedEntries) {
  ASSERT_TRUE(manager->FindSample("EARLY"));
  EXPECT_TRUE(manager->FindSample("EARLY")->music);  // before any section: music
  EXPECT_FALSE(manager->FindSample("BALL_SHOT")->music);
  EXPECT_EQ(manager->FindSample("BALL_SHOT")->length, 2.5f);  // the sample's own
  EXPECT_TRUE(manager->FindSample("MENU_MUSIC")->music);
  EXPECT_FALSE(manager->FindSample("BROKEN"));
  EXPECT_FALSE(manager->FindSample("MISSING"));
  EXPECT_FALSE(manager->FindSample("REJECTED"));
  EXPECT_TRUE(manager->FindSample("NOTTRACKER"));  // "mo3" in the name is not the extension
  EXPECT_TRUE(manager->HasMusic("TRACKER"));
  // A tracker piece is known as music but gives no handle, just as an unknown key does.
  EXPECT_FALSE(manager->PlaySound("TRACKER"));
  EXPECT_FALSE(manager->PlaySound("NO_SUCH_KEY"));
  EXPECT_EQ(manager->LoadNext(), -1);
}

TEST_F(SoundManagerTest, SoundsStartAtTheNextUpdate) {
  CSoundInstance shot = manager->PlaySound("BALL_SHOT");
  ASSERT_TRUE(shot);
  EXPECT_FALSE(shot.IsStarted());
  EXPECT_EQ(fake->plays, 0);
  manager->Update(0.02f);
  EXPECT_TRUE(shot.IsStarted());
  EXPECT_TRUE(ChannelOf().playing);
  EXPECT_FALSE(ChannelOf().loop);
  // The shot still holds channel 0, so the music lands on channel 1. The argument 1 asks for a
  // loop.
  CSoundInstance music = manager->PlaySoundEx("MENU_MUSIC", 1);
  manager->Update(0.02f);
  EXPECT_TRUE(ChannelOf(1).loop);
  EXPECT_TRUE(music);
}

// Expected is the list's percentage, capped at 1, times the music volume (first field) or the
// effects volume (second), and 0 when off is set. QUIET gives 0.4 * 0.5 = 0.2; MENU_MUSIC gives
// 0.7 * 0.5 = 0.35 and ignores the 0.1.
TEST_F(SoundManagerTest, VolumeFormula) {
  struct Case {
    const char* key;
    CSoundManager::Volumes volumes;
    float expected;
  };
  const Case cases[] = {
      {"BALL_SHOT", {1.0f, 1.0f, false}, 1.0f},  {"QUIET", {1.0f, 0.5f, false}, 0.2f},
      {"LOUD", {1.0f, 1.0f, false}, 1.0f},       {"MENU_MUSIC", {0.5f, 0.1f, false}, 0.35f},
      {"BALL_SHOT", {1.0f, 1.0f, true}, 0.0f},
  };
  for (const Case& c : cases) {
    volumes = c.volumes;
    CSoundInstance s = manager->PlaySound(c.key);
    manager->Update(0.02f);
    EXPECT_NEAR(manager->ChannelVolume(s), c.expected, 1e-5) << c.key;
    // The fake never ends a sound by itself and has four channels, so without this stop the fifth
    // case would find none free.
    CSoundInstance::StopChain(s);
    manager->Update(0.02f);
  }
}

// The sound-off box silences what plays at the next update without stopping it.
TEST_F(SoundManagerTest, SoundOffSilencesWithoutStopping) {
  CSoundInstance s = manager->PlaySoundEx("MENU_MUSIC", 1);
  manager->Update(0.02f);
  volumes.off = true;
  manager->Update(0.02f);
  EXPECT_EQ(ChannelOf().volume, 0.0f);
  EXPECT_TRUE(ChannelOf().playing && s);
  volumes.off = false;
  manager->Update(0.02f);
  EXPECT_NEAR(ChannelOf().volume, 0.7f, 1e-5);
}

// The fade lasts 2 seconds up to 80 % at effects volume 0.5: 0.2 after one second, 0.4 after two.
// The update that starts the sound already counts its own time.
TEST_F(SoundManagerTest, FadeInRisesWithGameTime) {
  volumes = {1.0f, 0.5f, false};
  CSoundInstance s = manager->PlaySound("FADEIN");
  manager->Update(1.0f);  // started, then one second passes
  EXPECT_NEAR(manager->ChannelVolume(s), 0.5f * 0.8f * 0.5f, 1e-5);
  manager->Update(1.0f);
  EXPECT_NEAR(manager->ChannelVolume(s), 0.8f * 0.5f, 1e-5);
}

TEST_F(SoundManagerTest, FadeOutStartsFromTheCurrentVolumeAndThenStops) {
  CSoundInstance s = manager->PlaySoundEx("QUIET", 1);
  manager->Update(0.1f);
  CSoundInstance::SetFadeOut(s, 1.0f);
  // The steps 0.25, 0.5 and 0.25 are exact in binary and add up to the whole second, so the volume
  // goes 0.3, 0.1 and then exactly 0.
  manager->Update(0.25f);
  EXPECT_NEAR(manager->ChannelVolume(s), 0.4f * 0.75f, 1e-5);  // never above 40 %
  manager->Update(0.5f);
  EXPECT_NEAR(manager->ChannelVolume(s), 0.4f * 0.25f, 1e-5);
  manager->Update(0.25f);  // ran out: silent, still there
  EXPECT_EQ(ChannelOf().volume, 0.0f);
  EXPECT_TRUE(ChannelOf().playing);
  manager->Update(0.02f);  // stopped by the next update
  EXPECT_FALSE(ChannelOf().playing);
  EXPECT_FALSE(s);
  EXPECT_EQ(manager->InstanceCount(), 0u);
}

TEST_F(SoundManagerTest, PauseResumeAndStopRequests) {
  CSoundInstance s = manager->PlaySoundEx("MENU_MUSIC", 1);
  manager->Update(0.02f);
  EXPECT_TRUE(CSoundInstance::PauseChain(s) == s);
  EXPECT_FALSE(ChannelOf().paused);  // requests wait for the update
  manager->Update(0.02f);
  EXPECT_TRUE(ChannelOf().paused);
  CSoundInstance::ResumeChain(s);
  manager->Update(0.02f);
  EXPECT_FALSE(ChannelOf().paused);
  s = CSoundInstance::StopChain(s);
  EXPECT_FALSE(s);
  manager->Update(0.02f);
  EXPECT_FALSE(ChannelOf().playing);
  // An empty handle is accepted by StopChain and SetFadeOut and does nothing.
  EXPECT_EQ(CSoundInstance::StopChain(nullptr), nullptr);
  CSoundInstance::SetFadeOut(nullptr, 1.0f);
}

TEST_F(SoundManagerTest, HandlesOfEndedSoundsNeverReachALaterSound) {
  CSoundInstance first = manager->PlaySound("BALL_SHOT");
  manager->Update(0.02f);
  // The sound ends on the fake's side alone; the manager finds out at the next update and the
  // handle turns false.
  fake->Finish(0);
  manager->Update(0.02f);
  EXPECT_FALSE(first);
  CSoundInstance second = manager->PlaySound("QUIET");  // same slot, same mixer channel
  manager->Update(0.02f);
  ASSERT_TRUE(ChannelOf().playing);
  // All three requests go through the dead handle; any that got through would show in the playing,
  // paused or volume checks below.
  CSoundInstance::StopChain(first);
  CSoundInstance::PauseChain(first);
  CSoundInstance::SetFadeOut(first, 0.5f);
  manager->Update(0.02f);
  EXPECT_TRUE(ChannelOf().playing);
  EXPECT_FALSE(ChannelOf().paused);
  EXPECT_NEAR(ChannelOf().volume, 0.4f, 1e-5);
  EXPECT_TRUE(second);
}

TEST_F(SoundManagerTest, FocusPausesEverythingAndResumesOnlyWhatTheGameDidNotPause) {
  CSoundInstance a = manager->PlaySoundEx("MENU_MUSIC", 1);
  CSoundInstance b = manager->PlaySoundEx("QUIET", 1);
  manager->Update(0.02f);
  CSoundInstance::PauseChain(b);
  manager->Update(0.02f);
  // No update follows, since both focus calls must reach the channels directly.
  manager->OnFocusLost();
  EXPECT_TRUE(ChannelOf(0).paused && ChannelOf(1).paused);
  CSoundInstance c = manager->PlaySound("BALL_SHOT");
  manager->Update(0.02f);  // starts, but silent output keeps it paused
  EXPECT_TRUE(ChannelOf(2).paused);
  manager->OnFocusGained();
  EXPECT_FALSE(ChannelOf(0).paused);
  EXPECT_TRUE(ChannelOf(1).paused);
  EXPECT_FALSE(ChannelOf(2).paused);
  EXPECT_TRUE(a && c);
}

TEST_F(SoundManagerTest, NoFreeChannelMeansSilence) {
  // One more than the fake can hold: the fifth Play returns 0 and its instance is gone after the
  // same update.
  for (int i = 0; i < CFakeAudioBackend::kChannels + 1; ++i) manager->PlaySoundEx("QUIET", 1);
  manager->Update(0.02f);
  EXPECT_EQ(manager->InstanceCount(), static_cast<std::size_t>(CFakeAudioBackend::kChannels));
}

TEST(SoundList, NumbersAndSections) {
  const auto entries = ParseSoundList(
      "A a.wav 0.5 -1 2 +90 {SOUNDS} N n.wav 0 1 0 nan I i.wav inf 1 0 100 "
      "B b.wav 1e0 2 3 100 C c.wav");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].key, "B");
  EXPECT_EQ(entries[0].fadeIn, 0.5f);
  EXPECT_EQ(entries[0].length, -1.0f);
  EXPECT_EQ(entries[0].extra, 2.0f);
  EXPECT_EQ(entries[0].volume, 90.0f);
  EXPECT_TRUE(entries[0].music);
  EXPECT_FALSE(entries[1].music);
  EXPECT_TRUE(IsTrackerMusicFile("x.MO3"));
  EXPECT_FALSE(IsTrackerMusicFile("mo3.wav"));
}

}  // namespace
