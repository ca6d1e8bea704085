#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/user_folder.h"
#include "tests/support/test_env.h"

namespace {

// Sets XDG_DATA_HOME for one test and puts the old value back.
class ScopedDataHome {
public:
  explicit ScopedDataHome(const char* value) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) m_old = old;
    if (value) setenv("XDG_DATA_HOME", value, 1);
    else unsetenv("XDG_DATA_HOME");
  }
  ~ScopedDataHome() { setenv("XDG_DATA_HOME", m_old.c_str(), 1); }

private:
  std::string m_old;
};

TEST(UserFolder, MadePrivateUnderTheDataHome) {
  const std::string home = ormel_test::MakeTempDir("xdg");
  ScopedDataHome scoped(home.c_str());
  EXPECT_EQ(UserFolderPath(), home + "/Quillmar/Ormelund");
  EXPECT_EQ(UserFilePath("data.usr"), home + "/Quillmar/Ormelund/data.usr");
  ASSERT_EQ(EnsureUserFolder(), home + "/Quillmar/Ormelund");
  struct stat st;
  ASSERT_EQ(stat(UserFolderPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(EnsureUserFolder(), home + "/Quillmar/Ormelund");  // already there
}

TEST(UserFolder, RelativeDataHomeFallsBackToTheHomeFolder) {
  ScopedDataHome scoped("relative/path");
  const std::string path = UserFolderPath();
  EXPECT_EQ(path.find("relative"), std::string::npos);
  EXPECT_NE(path.find("/.local/share/Quillmar/Ormelund"), std::string::npos);
}

}  // namespace
