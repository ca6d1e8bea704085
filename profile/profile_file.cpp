/*
 * Edits the in-memory list of streams by name and moves damaged files aside on disk. Add and Put
 * both look a name up through Find, which ignores case, so neither adds a second spelling of a
 * stored name. Changes to the list reach the disk only through Save. KeepDamagedFile does not use
 * the list: it works on a path and tries numbered names until one is free.
 */
#include "profile/profile_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "profile/stream_name.h"

// The pointer leads into the vector, so adding or removing a stream can leave it dangling.
CProfileFile::Stream* CProfileFile::Find(const std::u16string& name) {
  for (Stream& s : m_streams)
    if (SameStreamName(s.name, name)) return &s;
  return nullptr;
}

const CProfileFile::Stream* CProfileFile::Find(const std::u16string& name) const {
  // The cast does no harm, as the other overload only searches and changes nothing.
  return const_cast<CProfileFile*>(this)->Find(name);
}

bool CProfileFile::Add(const std::u16string& name, std::vector<std::uint8_t> bytes) {
  if (!IsValidStreamName(name) || Find(name)) return false;
  m_streams.push_back(Stream{name, std::move(bytes)});
  return true;
}

bool CProfileFile::Put(const std::u16string& name, std::vector<std::uint8_t> bytes) {
  if (Stream* s = Find(name)) {
    // An existing stream keeps its place and its stored spelling; only the bytes change.
    s->bytes = std::move(bytes);
    return true;
  }
  return Add(name, std::move(bytes));
}

bool CProfileFile::Remove(const std::u16string& name) {
  for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
    if (SameStreamName(it->name, name)) {
      m_streams.erase(it);
      return true;
    }
  }
  return false;
}

void ReportFileProblemOnce(const std::string& text) {
  static std::set<std::string> told;
  // insert reports true only for a text not seen before. The whole text is the key, so the same
  // path with another reason is printed again.
  if (told.insert(text).second) std::fprintf(stderr, "%s\n", text.c_str());
}

namespace {

// Moves path to target unless target exists (a link keeps the name free of races).
bool MoveWithoutReplacing(const std::string& path, const std::string& target) {
  if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Other errors, EEXIST among them, go back with errno intact, because KeepDamagedFile reads it
  // to choose between the next name and giving up.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename.
  if (link(path.c_str(), target.c_str()) != 0) return false;
  return unlink(path.c_str()) == 0;
}

}  // namespace

std::string KeepDamagedFile(const std::string& path, const char* why) {
  for (int n = 1; n < 1000; ++n) {
    // For data.usr the names run data.usr.damaged, data.usr.damaged.2 and so on up to
    // data.usr.damaged.999.
    const std::string target = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
    if (MoveWithoutReplacing(path, target)) {
      std::fprintf(stderr, "%s is damaged (%s); it was kept as %s and the game starts afresh.\n",
                   path.c_str(), why, target.c_str());
      return target;
    }
    // Only a taken name is worth another try; a failure such as a read-only folder would repeat
    // for every number.
    if (errno != EEXIST) {
      ReportFileProblemOnce(path + " is damaged (" + why + ") and could not be moved aside: " +
                            std::strerror(errno) + "; the game starts afresh without saving over it.");
      return {};
    }
  }
  ReportFileProblemOnce(path + " is damaged (" + why + ") and 999 damaged copies are kept already: it is " +
                        "left where it is and the game starts afresh without saving over it.");
  return {};
}
