/*
 * Checks where the save folder lies, how it is made and which folders are accepted for saves. The
 * path follows XDG_DATA_HOME and otherwise the home folder, so tests set that variable through a
 * scoped helper and look at the resulting path, mode or message. The test without a home folder
 * changes its user and therefore runs in a child process.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <string>

#include "platform/user_folder.h"
#include "tests/support/test_env.h"

namespace {

// Sets XDG_DATA_HOME for one test and puts the old value back.
class ScopedDataHome {
public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. A null
  // value runs the test with the variable unset.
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
  // The XDG rules want an absolute path here and have a relative one ignored.
  ScopedDataHome scoped("relative/path");
  const std::string path = UserFolderPath();
  EXPECT_EQ(path.find("relative"), std::string::npos);
  EXPECT_NE(path.find("/.local/share/Quillmar/Ormelund"), std::string::npos);
}

TEST(UserFolder, ADataHomeThatIsAFileIsNamedAsSuch) {
  const std::string file = ormel_test::MakeTempDir("xdg") + "/plain";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ScopedDataHome scoped(file.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(EnsureUserFolder(), "");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("XDG_DATA_HOME (" + file + ") is not a folder"), std::string::npos) << said;
}

// Without a home folder there are no saves, never a folder in /tmp that anyone could make first.
TEST(UserFolder, NoHomeFolderMeansNoSaves) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to become a user without a passwd entry";
  // Giving up root cannot be undone, so only the child does it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    // The group goes first, because after setuid the process may no longer change it. Status 3
    // tells a failed setup from a failed check, which gives 1.
    if (setgid(54321) != 0 || setuid(54321) != 0 || getpwuid(54321) != nullptr) _exit(3);
    std::fclose(stderr);
    _exit(UserFolderPath().empty() && EnsureUserFolder().empty() && UserFilePath("data.usr").empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UserFolder, OnlyAPrivateFolderOfThisUserTakesSaves) {
  const std::string dir = ormel_test::MakeTempDir("own");
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(UserFolderProblem(dir), "");
  // Others may read and enter but not write: 0750 passes, while 0720 gives the group write access
  // and is refused.
  chmod(dir.c_str(), 0750);
  EXPECT_EQ(UserFolderProblem(dir), "");
  chmod(dir.c_str(), 0720);
  EXPECT_NE(UserFolderProblem(dir).find("other users"), std::string::npos);
  chmod(dir.c_str(), 0700);
  EXPECT_NE(UserFolderProblem(dir + "/absent"), "");
}

}  // namespace
