#include "profile/profile_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "profile/stream_name.h"

CProfileFile::Stream* CProfileFile::Find(const std::u16string& name) {
  for (Stream& s : m_streams)
    if (SameStreamName(s.name, name)) return &s;
  return nullptr;
}

const CProfileFile::Stream* CProfileFile::Find(const std::u16string& name) const {
  return const_cast<CProfileFile*>(this)->Find(name);
}

bool CProfileFile::Add(const std::u16string& name, std::vector<std::uint8_t> bytes) {
  if (!IsValidStreamName(name) || Find(name)) return false;
  m_streams.push_back(Stream{name, std::move(bytes)});
  return true;
}

bool CProfileFile::Put(const std::u16string& name, std::vector<std::uint8_t> bytes) {
  if (Stream* s = Find(name)) {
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

std::string KeepDamagedFile(const std::string& path, const char* why) {
  std::string target = path + ".damaged";
  struct stat st;
  for (int n = 2; stat(target.c_str(), &st) == 0 && n < 1000; ++n)
    target = path + ".damaged." + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "%s is damaged (%s) and could not be moved aside: %s\n", path.c_str(),
                 why, std::strerror(errno));
    return {};
  }
  std::fprintf(stderr, "%s is damaged (%s); it was kept as %s and the game starts afresh.\n",
               path.c_str(), why, target.c_str());
  return target;
}
