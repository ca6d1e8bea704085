#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/random.h"
#include "profile/profile_manager.h"
#include "tests/profile/profile_files_test.h"

namespace {

using namespace profile_test;

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(dir);
  }
  return names;
}

// A child saves two records in turn as fast as it can and is killed at a random moment; each
// time the file must still hold one of the two records whole.
TEST(ProfileCrashSafety, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
  const std::string folder = ormel_test::MakeTempDir("crash");
  CPlayerInfo first;
  CPlayerInfo second;
  second.coins = 123;
  second.savedChains[0].assign(400, BallDesc{3, 0, 1.5f, 0, 0, 0, 0});  // a larger stream
  {
    CProfileManager m(folder);
    m.SetCurrentPlayerName(u"Anna");
    ASSERT_TRUE(m.CreateProfileStorage());
  }
  const auto a = first.Write();
  const auto b = second.Write();
  SeedGameRand(12345);
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CProfileManager m(folder);
      for (int i = 0;; ++i) {
        m.Player() = i % 2 ? second : first;
        m.SaveProfile();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + GameRand() % 8000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::uint8_t> stored;
    for (auto& [name, bytes] : ReadStreams(folder + "/data.usr"))
      if (name == "Anna") stored = bytes;
    ASSERT_TRUE(stored == a || stored == b) << "round " << round << ": " << stored.size();
  }
  EXPECT_FALSE(Exists(folder + "/data.usr.damaged"));
  // The next save sweeps away what the killed writes left behind.
  CProfileManager m(folder);
  ASSERT_TRUE(m.SaveProfile());
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"data.usr"});
}

}  // namespace

// The sweep takes only the writer's own temporaries, never a player's copies of the file.
TEST(ProfileCrashSafety, TheSweepLeavesThePlayersOwnCopiesAlone) {
  const std::string folder = ormel_test::MakeTempDir("sweep");
  {
    CProfileManager m(folder);
    m.SetCurrentPlayerName(u"Anna");
    ASSERT_TRUE(m.CreateProfileStorage());
  }
  for (const char* name : {"data.usr.backup", "data.usr.123456", "data.usr.saving-"})
    std::fclose(std::fopen((folder + "/" + name).c_str(), "wb"));
  CProfileManager m(folder);
  ASSERT_TRUE(m.SaveProfile());
  auto entries = FolderEntries(folder);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"data.usr", "data.usr.123456", "data.usr.backup",
                                                "data.usr.saving-"}));
}
