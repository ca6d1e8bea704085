#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// An independent reader of the format sees the streams we wrote, with their sizes.
TEST(ProfileInterop, GsfListsOurPlayerFile) {
  if (CommandOutput("command -v gsf").empty()) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string folder = ormel_test::MakeTempDir("gsf");
  CProfileManager m(folder);
  m.SetCurrentPlayerName(u"Anna");
  ASSERT_TRUE(m.CreateProfileStorage());
  ASSERT_TRUE(m.CreatePlayer("J\xf6rg"));
  const std::string listing = CommandOutput("gsf list '" + m.PlayerFilePath() + "' 2>&1");
  EXPECT_NE(listing.find("COMMON.USR"), std::string::npos) << listing;
  EXPECT_NE(listing.find("14"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Anna"), std::string::npos) << listing;
  EXPECT_NE(listing.find("136"), std::string::npos) << listing;
  EXPECT_NE(listing.find("J\xc3\xb6rg"), std::string::npos) << listing;
}

}  // namespace
