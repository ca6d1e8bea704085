#pragma once

// The packed data file "data.dat": a compound file whose storages are the game's folders. Its
// directory tree is read once when the file is opened and kept for the whole run, so that every
// later open is a few map look-ups.

#include "platform/compound_file.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kPackedDataFileName = "data.dat";

enum : uint32_t { kDirStorage = 1, kDirStream = 2 };

// One element of the tree. Names are the stored names in 8 bits, folded to upper case (ASCII
// letters only), which is also the key in the parent's map.
struct CFileSystemDir {
    std::string name;
    uint32_t kind = 0;
    CCompoundEntry holder;  // the storage that holds this element
    int index = -1;         // its position in holder
    CCompoundEntry entry;   // the storage itself (storages only)
    std::map<std::string, std::unique_ptr<CFileSystemDir>> children;
};

// Opens a compound file as the game's data file, replacing the one open before. The start-up
// calls it with "data.dat"; on failure *error names the file and the folder it was looked for in.
bool OpenPackedDataFile(const std::string& path, std::string* error);
// The same over an image in memory (tests).
bool OpenPackedDataImage(std::vector<uint8_t> image, std::string* error);
// Forgets the data file; the next open of a stream tries "data.dat" of the working folder again.
void ClosePackedDataFile();
bool IsPackedDataFileOpen();
// The root of the tree; opens "data.dat" of the working folder on first use. Null without one.
const CFileSystemDir* PackedDataRoot();

// The storages the game reads from; a data file without any of them is not the game's.
inline constexpr const char* kGameStorageNames[] = {"Gonfig", "Graphics", "Sounds", "Particles", "Levels"};
// Those of kGameStorageNames the open data file lacks, joined by ", "; empty when all are there.
std::string MissingGameStorages();

// Fills node's children from storage, recursively.
bool BuildDirectoryTree(const CCompoundEntry& storage, CFileSystemDir* node);

// Folds a-z to A-Z; other bytes stay as they are.
std::string FoldElementName(std::string_view name);

// Resolves a backslash path ("Gonfig\drozh.txt") to a stream and reads it whole. dir null starts
// at the root. A path that ends at a storage, holds an empty element or names nothing fails; a
// path that goes on past a stream opens that stream.
bool OpenPackedStream(std::string_view path, std::vector<uint8_t>* bytes, const CFileSystemDir* dir = nullptr);
