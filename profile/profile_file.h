#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The streams of one of the game's own compound files (data.usr, data.hi), held in memory.
// A change is made on the copy and then written as a whole new file that replaces the old one,
// so a crash at any moment leaves either the old or the new file.
class CProfileFile {
public:
  struct Stream {
    std::u16string name;
    std::vector<std::uint8_t> bytes;
  };
  // Unreadable: the file is there but may not be read (no permission, a read error); it is left
  // where it is and must not be written over.
  enum class LoadResult { Loaded, Missing, Damaged, Unreadable };

  // How a storage among the root's streams is taken: our files hold none, so by default it
  // makes the file Damaged; a reader that only looks may pass over it.
  enum class Storages { Damage, Skip };

  // Reads every stream of the file's root. A file that is no regular file or no compound file,
  // or whose root holds storages (unless skipped), is Damaged.
  LoadResult Load(const std::string& path, Storages storages = Storages::Damage);
  // The same over a file image in memory.
  LoadResult LoadImage(std::vector<std::uint8_t> image, Storages storages = Storages::Damage);
  // With storages skipped: how many streams came before the first storage (all of them when
  // there was none).
  std::size_t StreamsBeforeStorage() const { return m_beforeStorage; }
  // Writes a new file (temporary file, flush, rename). False, with a line on stderr, on failure.
  bool Save(const std::string& path) const;

  // Case-insensitive, as the compound file compares names.
  Stream* Find(const std::u16string& name);
  const Stream* Find(const std::u16string& name) const;
  // False when the name is refused or taken.
  bool Add(const std::u16string& name, std::vector<std::uint8_t> bytes);
  // Replaces the bytes of an existing stream or adds it; false for a refused name.
  bool Put(const std::u16string& name, std::vector<std::uint8_t> bytes);
  bool Remove(const std::u16string& name);
  const std::vector<Stream>& Streams() const { return m_streams; }
  void Clear() { m_streams.clear(); }
  // Drops every stream after the first count.
  void KeepFirst(std::size_t count) { if (count < m_streams.size()) m_streams.resize(count); }

private:
  std::vector<Stream> m_streams;
  std::size_t m_beforeStorage = 0;
};

// Moves a damaged file out of the way (to "<path>.damaged", or "<path>.damaged.N" for N up to
// 999 when that is taken; never over an older copy) and tells the player on stderr. Returns the
// new path, empty when even that failed.
std::string KeepDamagedFile(const std::string& path, const char* why);

// Tells the player about a file on stderr, once per run for each text.
void ReportFileProblemOnce(const std::string& text);

// How Load opens a file; tests refuse a read through it (they run as root, who reads any file).
// Returns the previous opener; null puts the plain one back.
class CCompoundFile;
enum class FileOpenProblem;
using ProfileFileOpener = std::unique_ptr<CCompoundFile> (*)(const std::string& path, std::string* error,
                                                              FileOpenProblem* problem);
ProfileFileOpener SetProfileFileOpener(ProfileFileOpener opener);
