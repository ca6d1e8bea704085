/*
 * Works out the per-user save folder from the environment or the passwd entry, creates it on
 * request and reports why a folder is unfit for the player's files. The path is built afresh at
 * each call from DataHome, which falls back on HomeFolder, and an empty string passed up through
 * these functions means there is no folder. Only EnsureUserFolder creates anything on disk.
 */
#include "platform/user_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
  }
  return {};
}

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return xdg;
  const std::string home = HomeFolder();
  return home.empty() ? home : home + "/.local/share";
}

// An entry already there (EEXIST) is left for stat to judge; stat follows links, so a link to a
// folder is accepted. problem is written only on failure.
bool MakeFolder(const std::string& path, std::string* problem) {
  struct stat st;
  if ((mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) || stat(path.c_str(), &st) != 0) {
    *problem = std::string("cannot be made: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *problem = "is not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string UserFolderPath() {
  const std::string data = DataHome();
  if (data.empty()) {
    static bool told = false;
    if (!told)
      std::fprintf(stderr, "There is no home folder (HOME is unset and the user has none): "
                           "the game keeps no saves.\n");
    told = true;
    return {};
  }
  return data + "/Quillmar/Ormelund";
}

std::string UserFilePath(const std::string& fileName) {
  const std::string folder = UserFolderPath();
  return folder.empty() ? folder : folder + "/" + fileName;
}

std::string EnsureUserFolder() {
  const std::string target = UserFolderPath();
  if (target.empty()) return {};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Every missing level of the path, from the root down.
  for (std::size_t pos = 1; pos <= target.size(); ++pos) {
    // A level ends at a slash or at the end of the path, since no slash follows the last one;
    // starting at 1 skips the root. /a/b makes /a, then /a/b.
    if (pos != target.size() && target[pos] != '/') continue;
    const std::string part = target.substr(0, pos);
    std::string problem;
    if (!MakeFolder(part, &problem)) {
      const std::string what = xdg && part == xdg ? "XDG_DATA_HOME (" + part + ")" : part;
      std::fprintf(stderr, "Cannot create the folder for saves %s: %s %s\n", target.c_str(),
                   what.c_str(), problem.c_str());
      return {};
    }
  }
  return target;
}

std::string UserFolderProblem(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return folder + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  if (st.st_uid != geteuid()) return folder + " belongs to another user";
  // 022 is the write bit of group and of others: mode 0775 is refused, 0755 passes.
  if ((st.st_mode & 022) != 0) return folder + " can be written by other users";
  return {};
}
