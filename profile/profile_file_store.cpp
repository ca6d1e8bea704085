// CProfileFile on disk, through the compound-file reader and writer of the platform layer.
#include <cstdio>

#include "platform/compound_file.h"
#include "profile/profile_file.h"
#include "data/text_codec.h"

namespace {

// Every stream of the root into file; false when a read fails or the root holds a storage that
// may not be skipped. *beforeStorage: the streams taken before the first storage.
bool TakeStreams(const std::unique_ptr<CCompoundFile>& compound, CProfileFile::Storages storages,
                 CProfileFile* file, std::size_t* beforeStorage) {
  if (!compound) return false;
  const CCompoundEntry root = compound->Root();
  const int count = root.ChildCount();
  bool storageSeen = false;
  for (int i = 0; i < count; ++i) {
    const CCompoundEntry child = root.Child(i);
    if (!child.IsValid()) return false;
    // Our files hold streams only; anything else is not ours.
    if (child.IsStorage()) {
      if (storages == CProfileFile::Storages::Damage) return false;
      storageSeen = true;
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (!child.ReadAll(&bytes) || !file->Add(child.WideName(), std::move(bytes))) return false;
    if (!storageSeen) *beforeStorage = file->Streams().size();
  }
  return true;
}

ProfileFileOpener& Opener() {
  static ProfileFileOpener opener = &CCompoundFile::OpenPath;
  return opener;
}

}  // namespace

ProfileFileOpener SetProfileFileOpener(ProfileFileOpener opener) {
  const ProfileFileOpener previous = Opener();
  Opener() = opener ? opener : &CCompoundFile::OpenPath;
  return previous;
}

CProfileFile::LoadResult CProfileFile::Load(const std::string& path, Storages storages) {
  m_streams.clear();
  m_beforeStorage = 0;
  std::string error;
  FileOpenProblem problem = FileOpenProblem::None;
  std::unique_ptr<CCompoundFile> compound = Opener()(path, &error, &problem);
  switch (problem) {
    case FileOpenProblem::Missing:
      return LoadResult::Missing;
    case FileOpenProblem::NoPermission:
    case FileOpenProblem::Other:
      ReportFileProblemOnce("Cannot read " + path + ": " + error +
                            "; it is left as it is and the game does not save over it.");
      return LoadResult::Unreadable;
    default:
      break;
  }
  if (TakeStreams(compound, storages, this, &m_beforeStorage)) return LoadResult::Loaded;
  m_streams.clear();
  m_beforeStorage = 0;
  return LoadResult::Damaged;
}

CProfileFile::LoadResult CProfileFile::LoadImage(std::vector<std::uint8_t> image, Storages storages) {
  m_streams.clear();
  m_beforeStorage = 0;
  std::string error;
  if (TakeStreams(CCompoundFile::OpenMemory(std::move(image), &error), storages, this, &m_beforeStorage))
    return LoadResult::Loaded;
  m_streams.clear();
  m_beforeStorage = 0;
  return LoadResult::Damaged;
}

bool CProfileFile::Save(const std::string& path) const {
  CompoundTreeNode root = CompoundTreeNode::Storage("");
  for (const Stream& s : m_streams)
    root.children.push_back(CompoundTreeNode::Stream(Utf16ToUtf8(s.name), s.bytes));
  // A save killed half-way left its temporary file; writes never overlap, so it is a leftover.
  RemoveCompoundLeftovers(path);
  std::string error;
  if (!WriteCompoundFile(path, root, &error, kCompoundPrivateMode)) {
    std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}
