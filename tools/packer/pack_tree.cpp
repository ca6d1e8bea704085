/*
 * Merges several source folders into one tree by walking each in turn over the same root.
 * BuildPackTree makes the named top storages, then hands every folder to one TreeBuilder, whose
 * AddFolder and AddDirectory lead each other down the tree while AddFile reads, converts and
 * appends files. Names are compared folded, so a folder met again joins the storage already there,
 * while a file met again is an error. The first failure stores its reason and stops the walk,
 * leaving root partly filled.
 */
#include "tools/packer/pack_tree.h"

#include "data/packed_file.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Both sides are folded for the comparison, but the child keeps the spelling it was first added
// with. The pointer leads into storage->children, so adding to that list can invalidate it.
CompoundTreeNode* FindFolded(CompoundTreeNode* storage, const std::string& name)
{
    std::string key = FoldElementName(name);
    for (CompoundTreeNode& child : storage->children) {
        if (FoldElementName(child.name) == key)
            return &child;
    }
    return nullptr;
}


class TreeBuilder {
public:
    // Only references are kept: rules and error must outlive the builder.
    TreeBuilder(const PackRules& rules, std::string* error) : m_rules(rules), m_error(error)
    {
    }

    bool AddFolder(const fs::path& folder, CompoundTreeNode* storage, const std::string& relative)
    {
        // A link back to a folder above would be packed without end.
        struct stat info{};
        // stat follows symbolic links, so a link and its target give the same device and inode
        // pair.
        if (stat(folder.c_str(), &info) != 0)
            return Fail("cannot read the folder " + folder.string() + ": " + std::strerror(errno));
        const std::pair<dev_t, ino_t> identity{info.st_dev, info.st_ino};
        // Only the folders on the current way down are compared, so two sibling links to one
        // folder are not taken for a loop.
        if (std::find(m_open.begin(), m_open.end(), identity) != m_open.end())
            return Fail(folder.string() + " leads back into a folder it is part of (a loop of symbolic links)");
        m_open.push_back(identity);
        const bool added = AddEntries(folder, storage, relative);
        // Popped on failure too, so m_open is again what it was before the call.
        m_open.pop_back();
        return added;
    }

private:
    bool AddEntries(const fs::path& folder, CompoundTreeNode* storage, const std::string& relative)
    {
        std::vector<fs::directory_entry> entries;
        std::error_code ec;
        // A failed increment also ends the loop, so ec has to be looked at afterwards to tell an
        // error from the end of the folder.
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            entries.push_back(*it);
        if (ec)
            return Fail("cannot read the folder " + folder.string() + ": " + ec.message());
        // Directory order is unspecified; sorting makes the order of the children repeatable.
        std::sort(entries.begin(), entries.end());
        for (const fs::directory_entry& entry : entries) {
            std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.' || name.back() == '~')
                continue;  // hidden files and editor backups
            // The slash path that the pack rules match: "caption.txt" at the top,
            // "Gonfig/caption.txt" one level down.
            std::string path = relative.empty() ? name : relative + "/" + name;
            std::string problem = CompoundNameProblem(name);
            if (!problem.empty())
                return Fail("cannot store " + entry.path().string() + ": " + problem);
            std::error_code kindError;
            // Links are followed here. An entry whose target is gone is not an error yet; it goes
            // on to AddFile as a non-folder.
            const bool folder = entry.is_directory(kindError);
            if (kindError && kindError != std::errc::no_such_file_or_directory)
                return Fail("cannot read " + entry.path().string() + ": " + kindError.message());
            if (folder) {
                if (!AddDirectory(entry.path(), storage, name, path))
                    return false;
            } else if (!AddFile(entry.path(), storage, name, path)) {
                return false;
            }
        }
        return true;
    }

    // Returns false so that callers can store the reason and leave in one statement.
    bool Fail(std::string message)
    {
        *m_error = std::move(message);
        return false;
    }

    bool AddDirectory(const fs::path& source, CompoundTreeNode* storage, const std::string& name,
        const std::string& path)
    {
        CompoundTreeNode* child = FindFolded(storage, name);
        if (child == nullptr) {
            storage->children.push_back(CompoundTreeNode::Storage(name));
            child = &storage->children.back();
        } else if (!child->isStorage) {
            return Fail(source.string() + " is a folder but " + path + " is already a file");
        }
        // child stays valid during the descent, since the recursion adds only below child and not
        // to storage->children.
        return AddFolder(source, child, path);
    }

    bool AddFile(const fs::path& source, CompoundTreeNode* storage, const std::string& name, const std::string& path)
    {
        if (FindFolded(storage, name) != nullptr)
            return Fail(source.string() + ": " + path + " is already packed from another file (names ignore case)");
        std::vector<uint8_t> bytes;
        RegularFileOpen opened;
        if (!ReadRegularFile(source.string(), &bytes, &opened))
            return Fail("cannot read " + source.string() + ": " + opened.reason);
        std::string problem;
        // Conversion comes before the node is made, so a file that fails adds nothing to the tree.
        if (!ConvertForPacking(m_rules, path, &bytes, &problem))
            return Fail(source.string() + ": " + problem);
        storage->children.push_back(CompoundTreeNode::Stream(name, std::move(bytes)));
        return true;
    }

    const PackRules& m_rules;
    std::string* m_error;
    std::vector<std::pair<dev_t, ino_t>> m_open;  // the folders being packed, outermost first
};

}  // namespace

bool BuildPackTree(const std::vector<std::string>& folders, const std::vector<std::string>& storageNames,
    const PackRules& rules, CompoundTreeNode* root, std::string* error)
{
    // Made before the folders are walked, so a source folder of the same name fills this storage,
    // and a top-level file of that name fails as a duplicate. A name repeated in the list is made
    // once.
    for (const std::string& name : storageNames) {
        if (FindFolded(root, name) == nullptr)
            root->children.push_back(CompoundTreeNode::Storage(name));
    }
    TreeBuilder builder(rules, error);
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            *error = "the source folder " + folder + " does not exist";
            return false;
        }
        if (!builder.AddFolder(folder, root, ""))
            return false;
    }
    return true;
}
