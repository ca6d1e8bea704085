/*
 * Sorts path and text pairs into a two-level compound file tree, writes the tree to a byte vector
 * and opens those bytes as the packed data file. If the write fails, the open is not tried.
 */
#include "tests/support/data_image.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "data/packed_file.h"
#include "platform/compound_file.h"

namespace ormel_test {

bool UseDataImage(const std::map<std::string, std::string>& files, std::string* error)
{
    CompoundTreeNode root = CompoundTreeNode::Storage("");
    for (const auto& [path, text] : files) {
        // The first slash splits the path: "A/b/c" gives folder "A" and stream "b/c".
        const size_t slash = path.find('/');
        const std::string folder = path.substr(0, slash);
        CompoundTreeNode* storage = root.FindChild(folder);
        if (!storage) {
            root.children.push_back(CompoundTreeNode::Storage(folder));
            storage = &root.children.back();
        }
        storage->children.push_back(
            CompoundTreeNode::Stream(path.substr(slash + 1), std::vector<uint8_t>(text.begin(), text.end())));
    }
    std::vector<uint8_t> image;
    return WriteCompoundToMemory(root, &image, error) && OpenPackedDataImage(std::move(image), error);
}

}  // namespace ormel_test
