#pragma once

// Compound files (the published Compound File Binary format): storages act as folders, streams
// as files. The reader walks an existing file; the writer builds a whole new file from a tree
// held in memory. Both sit on libgsf, which no other file includes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/regular_file.h"

struct CompoundFileState;
struct CompoundHandle;

// One element of an open compound file: the root, a storage or a stream. Cheap to copy; keeps
// the file open while any element of it is alive. A default-constructed element is empty.
class CCompoundEntry {
public:
    CCompoundEntry() = default;

    bool IsValid() const { return m_handle != nullptr; }
    // Name as stored, in UTF-8 and in UTF-16 (empty for the root).
    std::string Name() const;
    std::u16string WideName() const;
    bool IsStorage() const;
    // Children of a storage in the order the file lists them; 0 for a stream.
    int ChildCount() const;
    CCompoundEntry Child(int index) const;
    // Stream size in bytes; 0 for a storage.
    uint64_t Size() const;
    // Reads a whole stream. False for a storage or on a read error.
    bool ReadAll(std::vector<uint8_t>* bytes) const;

private:
    friend class CCompoundFile;
    explicit CCompoundEntry(std::shared_ptr<CompoundHandle> handle) : m_handle(std::move(handle)) {}
    std::shared_ptr<CompoundHandle> m_handle;
};

class CCompoundFile {
public:
    // Null with a reason in *error when the file is missing, is no regular file or is not a
    // compound file; *problem tells which open failure it was (None when the file was opened).
    static std::unique_ptr<CCompoundFile> OpenPath(const std::string& path, std::string* error,
        FileOpenProblem* problem = nullptr);
    static std::unique_ptr<CCompoundFile> OpenMemory(std::vector<uint8_t> bytes, std::string* error);

    CCompoundEntry Root() const { return m_root; }

private:
    explicit CCompoundFile(CCompoundEntry root) : m_root(std::move(root)) {}
    static std::unique_ptr<CCompoundFile> FromRoot(std::shared_ptr<CompoundHandle> root);
    CCompoundEntry m_root;
};

// A tree to write: storages with children, streams with their bytes. Names are UTF-8.
struct CompoundTreeNode {
    std::string name;
    bool isStorage = false;
    std::vector<uint8_t> bytes;
    std::vector<CompoundTreeNode> children;

    static CompoundTreeNode Storage(std::string name);
    static CompoundTreeNode Stream(std::string name, std::vector<uint8_t> bytes);
    // Finds a direct child by exact name; null when absent.
    CompoundTreeNode* FindChild(const std::string& childName);
};

// Why a name cannot be stored, or "" when it can: the format holds at most 31 UTF-16 units and
// reserves \ / : and !. Names are also unique within a storage, without regard to case.
std::string CompoundNameProblem(const std::string& utf8Name);

// Serialises root's children (root's own name is ignored) into a compound file image.
bool WriteCompoundToMemory(const CompoundTreeNode& root, std::vector<uint8_t>* image, std::string* error);

// Permission bits of a written file, before the umask: data files are readable by everyone,
// the player's own files only by the player.
constexpr unsigned kCompoundSharedMode = 0666;
constexpr unsigned kCompoundPrivateMode = 0600;

// A write in progress lives in "<target>" + this tag + six random characters.
constexpr const char* kCompoundTemporaryTag = ".saving-";

// Deletes what writes of the target that were killed half-way left behind (only files of the
// writer's own temporary form). Call only while no write of the target runs.
void RemoveCompoundLeftovers(const std::string& path);

// Writes the file next to its target, flushes it to disk and renames it over the target only
// once it is complete: a failure leaves the old file as it was. The new file gets fileMode less
// the umask. False with a reason on failure.
bool WriteCompoundFile(const std::string& path, const CompoundTreeNode& root, std::string* error,
    unsigned fileMode = kCompoundSharedMode);
