/*
 * Builds a compound tree in memory, writes it to a temporary file and opens that as the packed
 * data file. AddStream and AddStorage share one path walk, which makes missing storages on the
 * way. UsePackedData leaves the file open, so the calling test has to close it.
 */
#include "tests/data/packed_fixture.h"

#include "data/packed_file.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

namespace data_test {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Utf16LeBytes(const std::u16string& text, bool withBom)
{
    std::vector<uint8_t> bytes;
    if (withBom)
        bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

namespace {

// Returns the storage for the last path part, which goes into *leaf: "a/b/c" finds or makes a,
// then b, and leaves "c". Without a slash it returns root.
CompoundTreeNode* StorageAt(CompoundTreeNode* root, const std::string& path, std::string* leaf)
{
    CompoundTreeNode* node = root;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        std::string name = path.substr(start, slash - start);
        CompoundTreeNode* child = node->FindChild(name);
        if (child == nullptr) {
            node->children.push_back(CompoundTreeNode::Storage(name));
            child = &node->children.back();
        }
        node = child;
        start = slash + 1;
    }
    *leaf = path.substr(start);
    return node;
}

}  // namespace

void AddStream(CompoundTreeNode* root, const std::string& path, std::vector<uint8_t> bytes)
{
    std::string leaf;
    // An existing leaf is not looked for, so adding the same path twice stores two streams of one
    // name.
    StorageAt(root, path, &leaf)->children.push_back(CompoundTreeNode::Stream(leaf, std::move(bytes)));
}

void AddStorage(CompoundTreeNode* root, const std::string& path)
{
    std::string leaf;
    CompoundTreeNode* parent = StorageAt(root, path, &leaf);
    if (parent->FindChild(leaf) == nullptr)
        parent->children.push_back(CompoundTreeNode::Storage(leaf));
}

std::string WriteTempCompound(const CompoundTreeNode& root, const std::string& name)
{
    std::string path = ormel_test::MakeTempDir("packed") + "/" + name;
    std::string error;
    EXPECT_TRUE(WriteCompoundFile(path, root, &error)) << error;
    return path;
}

void UsePackedData(const CompoundTreeNode& root)
{
    std::string error;
    // A failed ASSERT returns from this function alone; the calling test runs on.
    ASSERT_TRUE(OpenPackedDataFile(WriteTempCompound(root), &error)) << error;
}

}  // namespace data_test
