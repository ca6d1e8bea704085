/*
 * Drives CProfileManager against real files in temporary folders: creating, loading, saving,
 * selecting and deleting players in data.usr, and keeping score rows in data.hi. The fixture gives
 * a test its own folder and swaps the fatal handler for one that throws, so a fatal error becomes
 * something a test can expect. A test usually makes a player with CreateFor, acts through one
 * manager, then judges the result from the raw streams or from a second manager on the same
 * folder, whose constructor loads what was stored. Later tests put damaged, unreadable or foreign
 * files and folders in the way and compare bytes before and after.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/fatal.h"
#include "profile/common_usr.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "tests/profile/profile_files_test.h"

namespace {

using namespace profile_test;
using Bytes = std::vector<std::uint8_t>;

// A type of its own, so that EXPECT_THROW can tell the fatal path from other runtime errors.
struct FatalCalled : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Leaves by an exception instead of returning, which carries control past the failing code
// straight to the test.
void ThrowingFatal(const std::string&, const std::string& message) { throw FatalCalled(message); }

// EXPECT_TRUE records a failed listing and goes on; ASSERT_TRUE would not compile in a function
// that returns a value.
std::vector<std::u16string> Players(CProfileManager& m) {
  std::vector<std::u16string> names;
  EXPECT_TRUE(m.ListPlayers(&names));
  return names;
}

class ProfileFiles : public ::testing::Test {
protected:
  void SetUp() override {
    folder = ormel_test::MakeTempDir("profile");
    // The handler outlives the fixture, so the old one is kept for TearDown to put back.
    previous = SetFatalHandler(&ThrowingFatal);
  }
  void TearDown() override { SetFatalHandler(previous); }

  // data.usr for a first player, as the enter-name menu makes it.
  void CreateFor(CProfileManager& m, const std::u16string& name) {
    // The name must be set before CreateProfileStorage, which writes it into COMMON.USR and names
    // the player's stream after it.
    m.SetCurrentPlayerName(name);
    // Copies each UTF-16 unit into one char, which is right only for ASCII names.
    m.Player().name = std::string(name.begin(), name.end());
    ASSERT_TRUE(m.CreateProfileStorage());
  }
  std::string Usr() const { return folder + "/data.usr"; }
  std::string Hi() const { return folder + "/data.hi"; }

  std::string folder;
  FatalHandler previous = nullptr;
};

TEST_F(ProfileFiles, FreshProfileOfAnna) {
  CProfileManager m(folder);
  CreateFor(m, u"Anna");
  const auto streams = ReadStreams(Usr());
  ASSERT_EQ(streams.size(), 2u);
  std::map<std::string, Bytes> byName(streams.begin(), streams.end());
  // A little-endian count of 4, four UTF-16 characters and a two-byte zero: 4 + 8 + 2 = 14 bytes.
  // The count leaves the terminator out.
  EXPECT_EQ(byName["COMMON.USR"], (Bytes{4, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0, 'a', 0, 0, 0}));
  // CreateFor gave the player a name, yet the record equals that of a default player: the name is
  // kept as the stream's name, not inside the record.
  EXPECT_EQ(byName["Anna"], CPlayerInfo().Write());
  // The player's files are the player's alone.
  struct stat st;
  ASSERT_EQ(stat(Usr().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);

  CProfileManager again(folder);
  EXPECT_EQ(again.CurrentPlayerName(), u"Anna");
  EXPECT_EQ(again.Player().name, "Anna");
  EXPECT_EQ(again.Player().lives, 5);
}

TEST_F(ProfileFiles, SaveAndLoadKeepSavedChains) {
  CProfileManager m(folder);
  CreateFor(m, u"Anna");
  m.Player().coins = 31;
  // A ball takes 20 bytes, so these three add 60 to the 136 of a record without balls and give the
  // 196 checked below.
  m.Player().savedChains[0] = {BallDesc{1, 2, 3.0f, 4, 5, 6, 7}, BallDesc{8, 0, 9.0f, 0, 1, 0, 0},
                               BallDesc{2, 0, 1.0f, 1, 0, 0, 0}};
  ASSERT_TRUE(m.SaveProfile());
  std::map<std::string, Bytes> byName;
  for (auto& [name, bytes] : ReadStreams(Usr())) byName[name] = bytes;
  EXPECT_EQ(byName["Anna"].size(), 196u);
  CProfileManager loaded(folder);
  EXPECT_EQ(loaded.Player().coins, 31);
  ASSERT_EQ(loaded.Player().savedChains[0].size(), 3u);
  // The last two fields, 6 and 7 here, are not stored and come back as 0.
  EXPECT_EQ(loaded.Player().savedChains[0][0], (BallDesc{1, 2, 3.0f, 4, 5, 0, 0}));
}

TEST_F(ProfileFiles, SaveWithoutPlayerFileDoesNothing) {
  CProfileManager m(folder);
  // SaveProfile only updates an existing data.usr; making one is left to CreateProfileStorage.
  EXPECT_FALSE(m.SaveProfile());
  EXPECT_FALSE(Exists(Usr()));
}

TEST_F(ProfileFiles, PlayersAreCreatedFoundSelectedAndDeleted) {
  CProfileManager m(folder);
  CreateFor(m, u"Anna");
  EXPECT_TRUE(m.CreatePlayer("Bert"));
  // Same name in another case: the stream exists, the old record stays.
  m.Player().coins = 5;
  // Saved before the refused creation, so that a record written afresh would show as 0 coins
  // instead of 5.
  ASSERT_TRUE(m.SaveProfile());
  EXPECT_FALSE(m.CreatePlayer("ANNA"));
  EXPECT_EQ(CProfileManager(folder).Player().coins, 5);
  EXPECT_EQ(Players(m), (std::vector<std::u16string>{u"Anna", u"Bert"}));

  ASSERT_TRUE(m.SelectPlayer(u"bert"));
  // Names match without regard to case, and the current name takes the stored spelling: asking for
  // "bert" gives "Bert".
  EXPECT_EQ(m.CurrentPlayerName(), u"Bert");
  EXPECT_EQ(m.Player().coins, 0);
  EXPECT_TRUE(m.DeletePlayer(u"ANNA"));
  EXPECT_EQ(Players(m), (std::vector<std::u16string>{u"Bert"}));
  // COMMON.USR lies beside the players' streams but says who is current, so it must not be deleted
  // as if it were a player.
  EXPECT_FALSE(m.DeletePlayer(u"COMMON.USR"));
  EXPECT_FALSE(m.DeletePlayer(u"BERT"));  // the current player stays
  EXPECT_EQ(Players(m), (std::vector<std::u16string>{u"Bert"}));
}

TEST_F(ProfileFiles, NamesTheFileCannotHoldAreRefused) {
  CProfileManager m(folder);
  CreateFor(m, u"Anna");
  for (const char* name : {"", "a/b", "back\\slash", "c:d", "bang!", "common.usr",
                           "abcdefghijklmnopqrstuvwxyz123456"})
    EXPECT_FALSE(m.CreatePlayer(name)) << name;
  EXPECT_TRUE(m.CreatePlayer("abcdefghijklmnopqrstuvwxyz12345"));  // 31 is fine

  CProfileManager other(ormel_test::MakeTempDir("refused"));
  // This name never passes through CreatePlayer, so CreateProfileStorage has to refuse it by
  // itself.
  other.SetCurrentPlayerName(u"x/y");
  EXPECT_FALSE(other.CreateProfileStorage());
  EXPECT_FALSE(other.HasPlayerFile());
}

// The menus' operations fail without ending the game, and leave the files as they were.
TEST_F(ProfileFiles, PlayerOperationsReportFailuresAndChangeNothing) {
  CProfileManager m(folder);
  // The old entry shows that a failed ListPlayers empties the caller's vector.
  std::vector<std::u16string> names{u"stale"};
  EXPECT_FALSE(m.CreatePlayer("Bert"));  // no data.usr
  EXPECT_FALSE(m.ListPlayers(&names));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(m.SelectPlayer(u"Bert"));
  EXPECT_FALSE(m.DeletePlayer(u"Bert"));
  EXPECT_FALSE(Exists(Usr()));
  CreateFor(m, u"Anna");
  const Bytes before = FileBytes(Usr());
  EXPECT_FALSE(m.CreateProfileStorage());  // exists already
  EXPECT_FALSE(m.SelectPlayer(u"Nobody"));
  EXPECT_EQ(FileBytes(Usr()), before);
  EXPECT_EQ(m.CurrentPlayerName(), u"Anna");
}

TEST_F(ProfileFiles, SavingOfAnOpenPlayerStreamFailureEndsTheGame) {
  CProfileManager m(folder);
  CreateFor(m, u"Anna");
  // "COMMON.USR" names a player whose stream is gone.
  WriteStreams(Usr(), {{"COMMON.USR", EncodeCommonUsr(u"Gone")}, {"Anna", CPlayerInfo().Write()}});
  // Without data.usr SaveProfile just returns false, but here the file opens and the stream it
  // should replace is not there. That goes to the fatal handler, seen here as the exception.
  EXPECT_THROW(m.SaveProfile(), FatalCalled);
}

TEST_F(ProfileFiles, HiScoresAreOverwrittenAndCleared) {
  CProfileManager m(folder);
  CPlayerInfo p;
  p.name = "Anna";
  p.score.Reset(5000.9f);
  p.difficulty = 1;
  p.levelKey = {2, 3, 0};
  ASSERT_TRUE(m.SaveHiScore(p));
  struct stat st;
  ASSERT_EQ(stat(Hi().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
  p.score.Reset(100.0f);
  ASSERT_TRUE(m.SaveHiScore(p));  // replaces the better score
  p.name = "Bert";
  ASSERT_TRUE(m.SaveHiScore(p));
  auto rows = m.ReadHiScores();
  ASSERT_EQ(rows.size(), 2u);
  // A name has one row, and the latest save wins: 100 stands although 5000.9 came first. The last
  // two numbers are the first two of levelKey.
  EXPECT_EQ(rows[0], (HiScoreRecord{"Anna", 100, 1, 2, 3}));

  auto streams = ReadStreams(Hi());
  // Added by hand: ReadHiScores must not count this stream as a row, and ClearHiScores must leave
  // it in the file.
  streams.emplace_back("COMMON.USR", Bytes{1, 2, 3});
  WriteStreams(Hi(), streams);
  EXPECT_EQ(m.ReadHiScores().size(), 2u);
  ASSERT_TRUE(m.ClearHiScores());
  streams = ReadStreams(Hi());
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].first, "COMMON.USR");
}

// Damaged files: each is kept aside and the game goes on as for a new player.
struct DamageCase {
  const char* what;
  std::vector<std::pair<std::string, Bytes>> streams;  // empty: raw garbage instead
};

TEST_F(ProfileFiles, DamagedPlayerFilesAreKeptAsideAndTheGameStartsAfresh) {
  CPlayerInfo saved;
  saved.savedChains[0] = {BallDesc{}};
  Bytes hugeCount = saved.Write();
  // Bytes 120 to 123 hold the first chain's count, 1 here. Setting the low three to 0xff makes it
  // 0x00ffffff, or 16777215 balls, with only one ball's bytes behind it.
  hugeCount[120] = hugeCount[121] = hugeCount[122] = 0xff;
  const Bytes record = CPlayerInfo().Write();
  const Bytes anna = EncodeCommonUsr(u"Anna");
  // The cases follow the order of reading: the container, then COMMON.USR, then the record it
  // leads to. Cut to 7 bytes, COMMON.USR still counts 4 characters but has only one whole one.
  const DamageCase cases[] = {
      {"not a compound file", {}},
      {"no COMMON.USR", {{"Anna", record}}},
      {"truncated COMMON.USR", {{"COMMON.USR", Bytes(anna.begin(), anna.begin() + 7)}, {"Anna", record}}},
      {"huge name length", {{"COMMON.USR", Bytes{0xff, 0xff, 0xff, 0x7f, 'A', 0}}, {"Anna", record}}},
      {"truncated record", {{"COMMON.USR", anna}, {"Anna", Bytes(record.begin(), record.begin() + 60)}}},
      {"huge ball count", {{"COMMON.USR", anna}, {"Anna", hugeCount}}},
      {"missing player", {{"COMMON.USR", anna}}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = ormel_test::MakeTempDir("damaged");
    const std::string usr = dir + "/data.usr";
    if (c.streams.empty())
      WriteBytes(usr, Bytes(3000, 0x5a));
    else
      WriteStreams(usr, c.streams);
    // Must be read before the manager is built, since its constructor already moves the file away.
    const Bytes original = FileBytes(usr);
    CProfileManager m(dir);
    EXPECT_EQ(m.CurrentPlayerName(), u"");
    EXPECT_EQ(m.Player().lives, 5);
    EXPECT_FALSE(Exists(usr));
    EXPECT_EQ(FileBytes(usr + ".damaged"), original);
    EXPECT_FALSE(m.SaveProfile());
    // The new player's file goes beside the kept one.
    m.SetCurrentPlayerName(u"Cleo");
    EXPECT_TRUE(m.CreateProfileStorage());
    EXPECT_EQ(FileBytes(usr + ".damaged"), original);
  }
}

TEST_F(ProfileFiles, DamagedHiScoreFileIsKeptAndANewOneStarted) {
  WriteBytes(Hi(), Bytes(100, 0x33));
  CProfileManager m(folder);
  EXPECT_TRUE(m.ReadHiScores().empty());
  EXPECT_EQ(FileBytes(Hi() + ".damaged"), Bytes(100, 0x33));
  CPlayerInfo p;
  p.name = "Anna";
  EXPECT_TRUE(m.SaveHiScore(p));
  EXPECT_EQ(m.ReadHiScores().size(), 1u);
  // A second damaged file never takes the place of the first one kept.
  WriteBytes(Hi(), Bytes(100, 0x44));
  EXPECT_TRUE(m.ReadHiScores().empty());
  EXPECT_EQ(FileBytes(Hi() + ".damaged"), Bytes(100, 0x33));
  EXPECT_EQ(FileBytes(Hi() + ".damaged.2"), Bytes(100, 0x44));
}

// What stands where a player file should be, and is no regular file, is kept aside like a
// damaged one, without hanging on a FIFO or reading /dev/zero for ever.
TEST_F(ProfileFiles, FilesThatAreNoRegularFilesAreKeptAside) {
  for (const ormel_test::HostileCase& c : ormel_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    const std::string dir = ormel_test::MakeTempDir("hostile");
    ASSERT_TRUE(ormel_test::MakeHostileFile(dir + "/data.usr", c.kind));
    ASSERT_TRUE(ormel_test::MakeHostileFile(dir + "/data.hi", c.kind));
    CProfileManager m(dir);
    EXPECT_EQ(m.CurrentPlayerName(), u"");
    struct stat st;
    // lstat looks at the entry itself, where the stat in Exists would follow a link and miss one
    // whose target is gone.
    EXPECT_EQ(lstat((dir + "/data.usr.damaged").c_str(), &st), 0);
    EXPECT_TRUE(m.ReadHiScores().empty());
    EXPECT_EQ(lstat((dir + "/data.hi.damaged").c_str(), &st), 0);
    m.SetCurrentPlayerName(u"Cleo");
    EXPECT_TRUE(m.CreateProfileStorage());
    EXPECT_EQ(CProfileManager(dir).CurrentPlayerName(), u"Cleo");
  }
}

// Refuses through the opener, so the result is the same when the tests run as root, whom file
// modes do not keep from reading. NoPermission marks a file that may not be read, as opposed to
// one with bad contents.
std::unique_ptr<CCompoundFile> RefuseEveryRead(const std::string&, std::string* error, FileOpenProblem* problem) {
  *error = "permission denied";
  *problem = FileOpenProblem::NoPermission;
  return nullptr;
}

// A file the player may not read is no damaged file: it stays where it is, untouched.
TEST_F(ProfileFiles, AFileThatMayNotBeReadIsLeftAloneAndNeverWrittenOver) {
  {
    CProfileManager m(folder);
    CreateFor(m, u"Anna");
    CPlayerInfo p;
    p.name = "Anna";
    ASSERT_TRUE(m.SaveHiScore(p));
  }
  const Bytes usr = FileBytes(Usr()), hi = FileBytes(Hi());
  const ProfileFileOpener previous = SetProfileFileOpener(&RefuseEveryRead);
  // Restoring in a destructor covers the early return of a failed ASSERT too; otherwise later
  // tests would run with the refusing opener.
  struct Restore {
    ProfileFileOpener opener;
    ~Restore() { SetProfileFileOpener(opener); }
  } restore{previous};
  // Capturing starts before the constructor runs, because that is where data.usr is first tried.
  testing::internal::CaptureStderr();
  CProfileManager m(folder);
  EXPECT_EQ(m.CurrentPlayerName(), u"");
  m.Player().coins = 9;
  EXPECT_FALSE(m.SaveProfile());
  EXPECT_FALSE(m.CreatePlayer("Bert"));
  CPlayerInfo p;
  p.name = "Anna";
  EXPECT_FALSE(m.SaveHiScore(p));
  EXPECT_FALSE(m.ClearHiScores());
  EXPECT_FALSE(m.LoadCurrentPlayer());
  const std::string said = testing::internal::GetCapturedStderr();
  // FileBytes uses an ifstream and not the replaced opener, so it still sees the real contents.
  EXPECT_EQ(FileBytes(Usr()), usr);
  EXPECT_EQ(FileBytes(Hi()), hi);
  EXPECT_FALSE(Exists(Usr() + ".damaged"));
  const std::string line = "Cannot read " + Usr() + ": permission denied";
  ASSERT_NE(said.find(line), std::string::npos) << said;
  // Searches on from one character past the first hit; npos means the message came once, however
  // many calls met the same file.
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << "said more than once:\n" << said;
}

// With every copy name taken the damaged file stays where it is and no older copy is lost.
TEST_F(ProfileFiles, WhenEveryDamagedCopyNameIsTakenNothingIsWrittenOver) {
  WriteBytes(Usr() + ".damaged", Bytes{1});
  // The bare name and the numbers 2 to 999 make 999 copies. Their contents differ from the damaged
  // file's, so an overwritten one would show.
  for (int n = 2; n <= 999; ++n) WriteBytes(Usr() + ".damaged." + std::to_string(n), Bytes{2});
  WriteBytes(Usr(), Bytes(600, 0x5a));
  CProfileManager m(folder);
  EXPECT_EQ(m.CurrentPlayerName(), u"");
  EXPECT_FALSE(m.SaveProfile());
  EXPECT_EQ(FileBytes(Usr()), Bytes(600, 0x5a));
  EXPECT_EQ(FileBytes(Usr() + ".damaged"), Bytes{1});
  EXPECT_EQ(FileBytes(Usr() + ".damaged.999"), Bytes{2});
  EXPECT_FALSE(Exists(Usr() + ".damaged.1000"));
}

// The player's files go only into a folder of the player's own that nobody else may write to.
TEST_F(ProfileFiles, AFolderOfAnotherUserOrOpenToOthersTakesNoSaves) {
  struct Case {
    const char* what;
    // Runs once the player's file exists, so the folder changes under a manager that has already
    // used it.
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"writable by the group", [](const std::string& dir) { chmod(dir.c_str(), 0770); }},
      {"writable by everyone", [](const std::string& dir) { chmod(dir.c_str(), 0777); }},
      {"another user's", [](const std::string& dir) { ASSERT_EQ(chown(dir.c_str(), getuid() + 4321, -1), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // std::string makes this a comparison of text; == on two char pointers would compare
    // addresses.
    if (std::string(c.what) == "another user's" && getuid() != 0) continue;  // only root gives files away
    const std::string dir = ormel_test::MakeTempDir("foreign");
    CProfileManager m(dir);
    CreateFor(m, u"Anna");
    const Bytes before = FileBytes(dir + "/data.usr");
    c.spoil(dir);
    m.Player().coins = 77;
    EXPECT_FALSE(m.SaveProfile());
    EXPECT_EQ(FileBytes(dir + "/data.usr"), before);
    CPlayerInfo p;
    p.name = "Anna";
    EXPECT_FALSE(m.SaveHiScore(p));
    EXPECT_FALSE(Exists(dir + "/data.hi"));
    chmod(dir.c_str(), 0700);
  }
}

// A full disk while saving (a file-size limit stands in for it): the save reports failure and
// the old file stays whole.
TEST_F(ProfileFiles, AFailedWriteIsReportedAndKeepsTheOldFile) {
  {
    CProfileManager m(folder);
    CreateFor(m, u"Anna");
  }
  const Bytes before = FileBytes(Usr());
  // An unprivileged process cannot raise a lowered hard limit again, so the limit is set in a
  // child and the parent can still write files.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error that the save can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{512, 512};
    setrlimit(RLIMIT_FSIZE, &limit);
    CProfileManager m(folder);
    m.Player().coins = 9;
    // 300 balls of 20 bytes need 6000 bytes, well over the limit of 512.
    m.Player().savedChains[0].resize(300);
    // _exit skips the exit handlers and buffered output inherited from the parent. Status 0 means
    // that the save reported failure, as it should.
    _exit(m.SaveProfile() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save claimed success";
  EXPECT_EQ(FileBytes(Usr()), before);
  EXPECT_EQ(CProfileManager(folder).Player().coins, 0);
}

}  // namespace
