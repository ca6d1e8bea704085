#include "tools/packer/pack_tree.h"

#include "data/packed_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

CompoundTreeNode* FindFolded(CompoundTreeNode* storage, const std::string& name)
{
    std::string key = FoldElementName(name);
    for (CompoundTreeNode& child : storage->children) {
        if (FoldElementName(child.name) == key)
            return &child;
    }
    return nullptr;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>* bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

class TreeBuilder {
public:
    TreeBuilder(const PackRules& rules, std::string* error) : m_rules(rules), m_error(error)
    {
    }

    bool AddFolder(const fs::path& folder, CompoundTreeNode* storage, const std::string& relative)
    {
        std::vector<fs::directory_entry> entries;
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            entries.push_back(entry);
        if (ec)
            return Fail("cannot read the folder " + folder.string() + ": " + ec.message());
        std::sort(entries.begin(), entries.end());
        for (const fs::directory_entry& entry : entries) {
            std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.' || name.back() == '~')
                continue;  // hidden files and editor backups
            std::string path = relative.empty() ? name : relative + "/" + name;
            std::string problem = CompoundNameProblem(name);
            if (!problem.empty())
                return Fail("cannot store " + entry.path().string() + ": " + problem);
            if (entry.is_directory()) {
                if (!AddDirectory(entry.path(), storage, name, path))
                    return false;
            } else if (!AddFile(entry.path(), storage, name, path)) {
                return false;
            }
        }
        return true;
    }

private:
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
        return AddFolder(source, child, path);
    }

    bool AddFile(const fs::path& source, CompoundTreeNode* storage, const std::string& name, const std::string& path)
    {
        if (FindFolded(storage, name) != nullptr)
            return Fail(source.string() + ": " + path + " is already packed from another file (names ignore case)");
        std::vector<uint8_t> bytes;
        if (!ReadFile(source, &bytes))
            return Fail("cannot read " + source.string());
        std::string problem;
        if (!ConvertForPacking(m_rules, path, &bytes, &problem))
            return Fail(source.string() + ": " + problem);
        storage->children.push_back(CompoundTreeNode::Stream(name, std::move(bytes)));
        return true;
    }

    const PackRules& m_rules;
    std::string* m_error;
};

}  // namespace

bool BuildPackTree(const std::vector<std::string>& folders, const std::vector<std::string>& storageNames,
    const PackRules& rules, CompoundTreeNode* root, std::string* error)
{
    for (const std::string& name : storageNames) {
        if (FindFolded(root, name) == nullptr)
            root->children.push_back(CompoundTreeNode::Storage(name));
    }
    TreeBuilder builder(rules, error);
    for (const std::string& folder : folders) {
        if (!fs::is_directory(folder)) {
            *error = "the source folder " + folder + " does not exist";
            return false;
        }
        if (!builder.AddFolder(folder, root, ""))
            return false;
    }
    return true;
}
