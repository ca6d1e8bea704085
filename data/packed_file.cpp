/*
 * Opens the compound file, copies its directory into a tree of maps and resolves backslash paths
 * against that tree. The open file and its tree sit in one shared state: an open that succeeds
 * replaces both, a failed one leaves them alone, and closing drops both. The tree holds no stream
 * bytes, only the holding storage and the index of each stream, so OpenPackedStream reads the
 * contents again at each call. Code that asks for the root without opening anything first triggers
 * one attempt at the default file.
 */
#include "data/packed_file.h"

#include "data/text_codec.h"
#include "engine/log.h"

#include <unistd.h>

namespace {

struct PackedDataState {
    // Declared before root and so destroyed after it: the tree's entries were obtained from this
    // file.
    std::unique_ptr<CCompoundFile> file;
    std::unique_ptr<CFileSystemDir> root;
    // Set by the first try at the default file and by a successful open, so a missing file is
    // searched for and logged once, not at each stream open. Closing clears it.
    bool triedDefault = false;
};

PackedDataState& State()
{
    static PackedDataState state;
    return state;
}

std::string FolderForMessage(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // An absolute folder is shown as it is. A relative one is put behind the working folder: in
    // /game, "a/b.dat" gives "/game/a/" and "data.dat" gives "/game".
    if (!folder.empty() && folder[0] == '/')
        return folder;
    char cwd[4096];
    std::string base = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
    return folder.empty() ? base : base + "/" + folder;
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Adopt(std::unique_ptr<CCompoundFile> file)
{
    auto root = std::make_unique<CFileSystemDir>();
    root->kind = kDirStorage;
    root->entry = file->Root();
    bool complete = BuildDirectoryTree(root->entry, root.get());
    PackedDataState& state = State();
    // The old tree is released here, while the old file it was built from still exists.
    state.root = std::move(root);
    state.file = std::move(file);
    state.triedDefault = true;
    return complete;
}

}  // namespace

bool OpenPackedDataFile(const std::string& path, std::string* error)
{
    std::string reason;
    std::unique_ptr<CCompoundFile> file = CCompoundFile::OpenPath(path, &reason);
    if (file == nullptr) {
        if (error != nullptr) {
            *error = "Cannot open the data file \"" + BaseName(path) + "\" in the folder \"" + FolderForMessage(path) +
                     "\": " + reason;
        }
        return false;
    }
    // A partly read tree still counts as an open file; only the log tells of it, and lookups in
    // the lost part fail.
    if (!Adopt(std::move(file)))
        Log("data file %s: some storages could not be read", path.c_str());
    return true;
}

bool OpenPackedDataImage(std::vector<uint8_t> image, std::string* error)
{
    std::unique_ptr<CCompoundFile> file = CCompoundFile::OpenMemory(std::move(image), error);
    if (file == nullptr)
        return false;
    Adopt(std::move(file));
    return true;
}

void ClosePackedDataFile()
{
    PackedDataState& state = State();
    // Same order as in Adopt: tree first, then the file.
    state.root.reset();
    state.file.reset();
    state.triedDefault = false;
}

bool IsPackedDataFileOpen()
{
    return State().root != nullptr;
}

const CFileSystemDir* PackedDataRoot()
{
    PackedDataState& state = State();
    if (state.root == nullptr && !state.triedDefault) {
        // Set before the attempt, because a failed open does not reach Adopt and would otherwise
        // be repeated at the next call.
        state.triedDefault = true;
        std::string error;
        if (!OpenPackedDataFile(kPackedDataFileName, &error))
            Log("%s", error.c_str());
    }
    return state.root.get();
}

std::string MissingGameStorages()
{
    // Reads the state directly, not through PackedDataRoot, so asking does not open the default
    // file. With no file open, the result lists all the names.
    const CFileSystemDir* root = State().root.get();
    std::string missing;
    for (const char* name : kGameStorageNames) {
        bool present = false;
        if (root != nullptr) {
            // Keys are folded, so "Graphics" must be looked up as "GRAPHICS". A stream of that
            // name does not count as present.
            auto found = root->children.find(FoldElementName(name));
            present = found != root->children.end() && found->second->kind == kDirStorage;
        }
        if (!present)
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    return missing;
}

std::string FoldElementName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

bool BuildDirectoryTree(const CCompoundEntry& storage, CFileSystemDir* node)
{
    int count = storage.ChildCount();
    for (int i = 0; i < count; ++i) {
        CCompoundEntry child = storage.Child(i);
        if (!child.IsValid())
            return false;  // what was read so far stays
        auto element = std::make_unique<CFileSystemDir>();
        element->name = FoldElementName(ToNarrowString(child.WideName()));
        element->holder = storage;
        element->index = i;
        if (child.IsStorage()) {
            element->kind = kDirStorage;
            element->entry = child;
            // When a child breaks off, its partial subtree is still attached, and the false return
            // stops the reading at each level above.
            if (!BuildDirectoryTree(child, element.get())) {
                node->children[element->name] = std::move(element);
                return false;
            }
        } else {
            element->kind = kDirStream;
        }
        std::string key = element->name;
        node->children[key] = std::move(element);  // a later equal name takes the place
    }
    return true;
}

bool OpenPackedStream(std::string_view path, std::vector<uint8_t>* bytes, const CFileSystemDir* dir)
{
    // Cleared first, so a path that is not found leaves no old bytes behind.
    bytes->clear();
    if (dir == nullptr)
        dir = PackedDataRoot();
    while (dir != nullptr) {
        // One element is taken per round: "A\B.txt" looks up "A", then goes on with "B.txt" inside
        // it. Without a backslash, split is npos and the element is the whole remaining path.
        size_t split = path.find('\\');
        std::string_view element = path.substr(0, split);
        auto found = dir->children.find(FoldElementName(element));
        if (found == dir->children.end())
            return false;
        const CFileSystemDir& node = *found->second;
        if (node.kind != kDirStorage)
            return node.holder.Child(node.index).ReadAll(bytes);
        if (split == std::string_view::npos)
            return false;  // the path ends at a storage
        path = path.substr(split + 1);
        dir = &node;
    }
    return false;
}
