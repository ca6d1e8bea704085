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
    if (pw->pw_dir) return pw->pw_dir;
  }
  return "/tmp";
}

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return xdg;
  return HomeFolder() + "/.local/share";
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

}  // namespace

std::string UserFolderPath() { return DataHome() + "/Quillmar/Ormelund"; }

std::string UserFilePath(const std::string& fileName) { return UserFolderPath() + "/" + fileName; }

std::string EnsureUserFolder() {
  const std::string target = UserFolderPath();
  // Every missing level of the path, from the root down.
  for (std::size_t pos = 1; pos <= target.size(); ++pos) {
    if (pos != target.size() && target[pos] != '/') continue;
    const std::string part = target.substr(0, pos);
    if (!MakeFolder(part)) {
      std::fprintf(stderr, "Cannot create the folder %s: %s\n", part.c_str(),
                   std::strerror(errno));
      return {};
    }
  }
  return target;
}
