// CProfileFile on disk, through the compound-file reader and writer of the platform layer.
#include <sys/stat.h>

#include <cstdio>

#include "platform/compound_file.h"
#include "profile/profile_file.h"
#include "data/text_codec.h"

CProfileFile::LoadResult CProfileFile::Load(const std::string& path) {
  m_streams.clear();
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return LoadResult::Missing;
  std::string error;
  std::unique_ptr<CCompoundFile> file = CCompoundFile::OpenPath(path, &error);
  if (!file) return LoadResult::Damaged;
  const CCompoundEntry root = file->Root();
  const int count = root.ChildCount();
  for (int i = 0; i < count; ++i) {
    const CCompoundEntry child = root.Child(i);
    Stream stream{child.WideName(), {}};
    // Our files hold streams only; anything else is not ours (or not whole).
    if (!child.IsValid() || child.IsStorage() || !child.ReadAll(&stream.bytes) ||
        !Add(stream.name, std::move(stream.bytes))) {
      m_streams.clear();
      return LoadResult::Damaged;
    }
  }
  return LoadResult::Loaded;
}

bool CProfileFile::Save(const std::string& path) const {
  CompoundTreeNode root = CompoundTreeNode::Storage("");
  for (const Stream& s : m_streams)
    root.children.push_back(CompoundTreeNode::Stream(Utf16ToUtf8(s.name), s.bytes));
  std::string error;
  if (!WriteCompoundFile(path, root, &error)) {
    std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}
