/*
 * Checks the profile files against the gsf command-line tool in both directions. One test saves
 * players and compares gsf's listing with the streams CProfileFile loads; the other lets gsf build
 * the files and reads them through CProfileManager. Both skip when the shell finds no gsf.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "data/text_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "profile/common_usr.h"
#include "tests/profile/profile_files_test.h"
#include "tests/support/test_env.h"

namespace {

// gsf converts names to the locale's character set: give it UTF-8 whatever the caller's locale.
const std::string kGsf = "LC_ALL=C.UTF-8 gsf";

// Returns what the command printed to standard output, or an empty string when no pipe opens. The
// exit status is dropped, so callers must judge success by the text or by the files left behind.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// An independent reader of the format lists exactly the streams and sizes we wrote.
TEST(ProfileInterop, GsfListsOurPlayerFileAsWeDo) {
  if (CommandOutput("command -v gsf").empty()) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  CProfileManager m(ormel_test::MakeTempDir("gsf"));
  m.SetCurrentPlayerName(u"Anna");
  m.Player().savedChains[1].resize(5);
  ASSERT_TRUE(m.CreateProfileStorage());
  ASSERT_TRUE(m.CreatePlayer("J\xf6rg"));
  ASSERT_TRUE(m.CreatePlayer("Bernadette-Kleinschmidt"));

  // Each entry is "size name" in a sorted set, so the two listings compare equal whatever order
  // their streams come in.
  std::set<std::string> ours;
  CProfileFile file;
  ASSERT_EQ(file.Load(m.PlayerFilePath()), CProfileFile::LoadResult::Loaded);
  for (const CProfileFile::Stream& s : file.Streams())
    ours.insert(std::to_string(s.bytes.size()) + " " + Utf16ToUtf8(s.name));
  // COMMON.USR and the three players.
  EXPECT_EQ(ours.size(), 4u);

  std::set<std::string> theirs;
  std::istringstream listing(CommandOutput(kGsf + " list '" + m.PlayerFilePath() + "' 2>/dev/null"));
  std::string line;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string kind, size, name;
    // Only rows of kind "f" count, which keeps other lines of the listing out. Reading with >>
    // ends a name at a space, so the names used here have none.
    if (fields >> kind >> size >> name && kind == "f") theirs.insert(size + " " + name);
  }
  EXPECT_EQ(theirs, ours);
  EXPECT_TRUE(theirs.count("136 J\xc3\xb6rg"));
  EXPECT_TRUE(theirs.count("14 COMMON.USR"));
  // Anna's 100 bytes over the fresh record's 136 are her five saved balls, 20 bytes each.
  EXPECT_TRUE(theirs.count("236 Anna"));
}

// And the other way: files that libgsf builds from plain files are read as ours.
TEST(ProfileInterop, FilesMadeByGsfAreRead) {
  if (CommandOutput("command -v gsf").empty()) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string folder = ormel_test::MakeTempDir("gsfmade");
  const std::string parts = ormel_test::MakeTempDir("gsfparts");
  CPlayerInfo record;
  record.coins = 31;
  record.levelKey = {3, 2, 1};
  record.savedChains[0] = {BallDesc{1, 0, 2.0f, 1, 0, 0, 0}, BallDesc{2, 0, 3.0f, 0, 1, 0, 0}};
  std::vector<std::uint8_t> stream = record.Write();
  // A shorter rewrite in place leaves the end of an earlier, longer record behind.
  stream.insert(stream.end(), {9, 9, 9, 9, 9, 9, 9, 9});
  profile_test::WriteBytes(parts + "/COMMON.USR", EncodeCommonUsr(u"Anna"));
  profile_test::WriteBytes(parts + "/Anna", stream);
  // Running inside the parts folder keeps the stream names bare. A failed command goes unnoticed
  // here and shows up in the expectations below.
  CommandOutput("cd '" + parts + "' && " + kGsf + " createole '" + folder + "/data.usr' COMMON.USR Anna 2>&1");
  profile_test::WriteBytes(parts + "/Bert", HiScoreRecord{"Bert", 777, 2, 4, 5}.Encode());
  CommandOutput("cd '" + parts + "' && " + kGsf + " createole '" + folder + "/data.hi' Bert 2>&1");

  CProfileManager m(folder);
  EXPECT_EQ(m.CurrentPlayerName(), u"Anna");
  EXPECT_EQ(m.Player().coins, 31);
  EXPECT_EQ(m.Player().levelKey, (CLevelKey{3, 2, 1}));
  EXPECT_EQ(m.Player().savedChains[0], record.savedChains[0]);
  EXPECT_EQ(m.ReadHiScores(), (std::vector<HiScoreRecord>{{"Bert", 777, 2, 4, 5}}));
  m.Player().coins = 32;
  EXPECT_TRUE(m.SaveProfile());
  // A second manager reads the folder afresh, so 32 must have reached the disk.
  EXPECT_EQ(CProfileManager(folder).Player().coins, 32);
}

}  // namespace
