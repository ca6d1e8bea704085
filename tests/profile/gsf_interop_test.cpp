#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "data/text_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "tests/support/test_env.h"

namespace {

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

  std::set<std::string> ours;
  CProfileFile file;
  ASSERT_EQ(file.Load(m.PlayerFilePath()), CProfileFile::LoadResult::Loaded);
  for (const CProfileFile::Stream& s : file.Streams())
    ours.insert(std::to_string(s.bytes.size()) + " " + Utf16ToUtf8(s.name));
  EXPECT_EQ(ours.size(), 4u);

  std::set<std::string> theirs;
  std::istringstream listing(CommandOutput("gsf list '" + m.PlayerFilePath() + "' 2>/dev/null"));
  std::string line;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string kind, size, name;
    if (fields >> kind >> size >> name && kind == "f") theirs.insert(size + " " + name);
  }
  EXPECT_EQ(theirs, ours);
  EXPECT_TRUE(theirs.count("136 J\xc3\xb6rg"));
  EXPECT_TRUE(theirs.count("14 COMMON.USR"));
  EXPECT_TRUE(theirs.count("236 Anna"));
}

}  // namespace
