/*
 * Checks the compound file writer against the reader: trees of storages and streams are written to
 * disk or to memory, opened again and compared. The other half is about failure, where names,
 * trees, images and paths that cannot be used must be refused with a text in `error`, and a failed
 * write must leave the file already there untouched. Entries are handed about by value in vectors,
 * and lookups point into those vectors.
 */
#include "platform/compound_file.h"
#include "tests/data/packed_fixture.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

using namespace data_test;

namespace {

// i * 7 alone repeats every 256 bytes, so i >> 9 adds one for every 512. Byte 0 is the seed and
// byte 512 is the seed + 1, which makes swapped or repeated sectors show up as a difference.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return bytes;
}

// The result points into the list, so it holds only while that vector lives unchanged. The name
// must match exactly, case included; null means that it is not there.
const CCompoundEntry* FindIn(std::vector<CCompoundEntry>& list, const std::string& name)
{
    for (const CCompoundEntry& e : list) {
        if (e.Name() == name)
            return &e;
    }
    return nullptr;
}

std::vector<CCompoundEntry> Children(const CCompoundEntry& storage)
{
    std::vector<CCompoundEntry> list;
    for (int i = 0; i < storage.ChildCount(); ++i)
        list.push_back(storage.Child(i));
    return list;
}

TEST(CompoundFile, WritesAndReadsBackBigAndSmallStreams)
{
    CompoundTreeNode root;
    // The format keeps streams under 4096 bytes in a separate area of small sectors. The sizes
    // fall on both sides of that: 300000, 70000 and 5000 above, 100 below, and one empty.
    AddStream(&root, "Graphics/big1.tga", Pattern(300000, 1));
    AddStream(&root, "Graphics/big2.tga", Pattern(70000, 2));
    AddStream(&root, "Gonfig/small.txt", Pattern(100, 3));
    AddStream(&root, "Gonfig/empty.txt", {});
    // The literal is split because b and e are hex digits and would be read as part of the \x9C
    // escape.
    AddStream(&root, "Gonfig/\xC3\x9C" "ber.txt", Pattern(5000, 4));  // "Über.txt"
    AddStorage(&root, "Sounds");
    std::string path = WriteTempCompound(root);

    std::string error;
    auto file = CCompoundFile::OpenPath(path, &error);
    ASSERT_NE(file, nullptr) << error;
    std::vector<CCompoundEntry> top = Children(file->Root());
    ASSERT_EQ(top.size(), 3u);
    const CCompoundEntry* graphics = FindIn(top, "Graphics");
    const CCompoundEntry* gonfig = FindIn(top, "Gonfig");
    const CCompoundEntry* sounds = FindIn(top, "Sounds");
    ASSERT_TRUE(graphics && gonfig && sounds);
    EXPECT_TRUE(sounds->IsStorage());
    EXPECT_EQ(sounds->ChildCount(), 0);

    // Both vectors must outlive the table below, which points into them.
    std::vector<CCompoundEntry> pictures = Children(*graphics);
    std::vector<CCompoundEntry> texts = Children(*gonfig);
    std::vector<uint8_t> bytes;
    const std::pair<const CCompoundEntry*, std::vector<uint8_t>> expected[] = {
        {FindIn(pictures, "big1.tga"), Pattern(300000, 1)},
        {FindIn(pictures, "big2.tga"), Pattern(70000, 2)},
        {FindIn(texts, "small.txt"), Pattern(100, 3)},
        {FindIn(texts, "empty.txt"), {}},
        {FindIn(texts, "\xC3\x9C" "ber.txt"), Pattern(5000, 4)},
    };
    for (const auto& [entry, content] : expected) {
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsStorage());
        EXPECT_EQ(entry->Size(), content.size());
        // One buffer serves all the entries, so ReadAll must replace what it held: the empty
        // stream comes right after the one of 100 bytes.
        ASSERT_TRUE(entry->ReadAll(&bytes));
        EXPECT_EQ(bytes, content) << entry->Name();
    }
    EXPECT_EQ(FindIn(texts, "\xC3\x9C" "ber.txt")->WideName(), u"\u00DCber.txt");
    EXPECT_FALSE(graphics->ReadAll(&bytes));
    // An index past the end gives an invalid entry and is no error to ask for.
    EXPECT_FALSE(graphics->Child(99).IsValid());

    // The same image read from memory.
    std::vector<uint8_t> image;
    ASSERT_TRUE(WriteCompoundToMemory(root, &image, &error)) << error;
    auto fromMemory = CCompoundFile::OpenMemory(image, &error);
    ASSERT_NE(fromMemory, nullptr) << error;
    EXPECT_EQ(fromMemory->Root().ChildCount(), 3);
}

TEST(CompoundFile, RefusesNamesTheFormatCannotHold)
{
    // A name has room for 31 UTF-16 units and a closing zero, so the limit counts units and not
    // bytes.
    const std::pair<std::string, bool> names[] = {
        {std::string(31, 'a'), true},
        {std::string(32, 'a'), false},
        {std::string(15, 'a') + std::string(16, '\xC3') , false},  // not UTF-8
        {"\xC3\xA4" + std::string(30, 'a'), true},                   // 31 UTF-16 units, 32 bytes
        {"a\\b", false}, {"a/b", false}, {"a:b", false}, {"a!b", false}, {"", false},
    };
    for (const auto& [name, storable] : names) {
        // The name check and the writer must agree on every name, so that a caller can ask first
        // and rely on the answer.
        EXPECT_EQ(CompoundNameProblem(name).empty(), storable) << name;
        CompoundTreeNode root;
        // The name sits one level down, so the error has to give the path to it and not just the
        // name.
        root.children.push_back(CompoundTreeNode::Storage("Gonfig"));
        root.children.back().children.push_back(CompoundTreeNode::Stream(name, {1, 2}));
        std::vector<uint8_t> image;
        std::string error;
        EXPECT_EQ(WriteCompoundToMemory(root, &image, &error), storable) << name;
        if (!storable) {
            EXPECT_NE(error.find("Gonfig/"), std::string::npos) << error;
            EXPECT_TRUE(image.empty());
        }
    }
    CompoundTreeNode twins;
    // Names in one storage are compared without regard to case, so these two are the same entry.
    twins.children.push_back(CompoundTreeNode::Stream("Name.txt", {}));
    twins.children.push_back(CompoundTreeNode::Stream("NAME.TXT", {}));
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_FALSE(WriteCompoundToMemory(twins, &image, &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(CompoundFile, FailedWriteKeepsTheOldFile)
{
    CompoundTreeNode good;
    AddStream(&good, "Gonfig/a.txt", Bytes("old"));
    std::string path = WriteTempCompound(good);

    CompoundTreeNode bad;
    // 40 characters are over the limit of 31, so this tree is refused although the path itself can
    // be written.
    AddStream(&bad, "Gonfig/" + std::string(40, 'x'), Bytes("new"));
    std::string error;
    EXPECT_FALSE(WriteCompoundFile(path, bad, &error));
    EXPECT_FALSE(error.empty());
    // Here the tree is good and the folder is missing, so the write already fails at its temporary
    // file.
    EXPECT_FALSE(WriteCompoundFile(path + ".missing-folder/x/data.dat", good, &error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;

    auto file = CCompoundFile::OpenPath(path, &error);
    ASSERT_NE(file, nullptr) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(file->Root().Child(0).Child(0).ReadAll(&bytes));
    EXPECT_EQ(bytes, Bytes("old"));
    // Nothing but the file itself is left in its folder.
    auto folder = std::filesystem::path(path).parent_path();
    // A temporary file left by the refused write would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(CompoundFile, WrittenFileGetsTheAskedModeWithinTheUmask)
{
    // The umask belongs to the whole process and differs between machines. It is fixed here so
    // that the expected modes hold, and put back at the end.
    mode_t previous = umask(022);
    CompoundTreeNode root;
    AddStream(&root, "Gonfig/a.txt", Bytes("x"));
    std::string folder = ormel_test::MakeTempDir("mode");
    std::string error;
    const std::pair<unsigned, unsigned> cases[] = {{kCompoundSharedMode, 0644}, {kCompoundPrivateMode, 0600}};
    for (const auto& [asked, expected] : cases) {
        std::string path = folder + "/file" + std::to_string(asked);
        ASSERT_TRUE(WriteCompoundFile(path, root, &error, asked)) << error;
        ASSERT_TRUE(WriteCompoundFile(path, root, &error, asked)) << error;  // replacing keeps the mode
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // st_mode also carries the file type, so only the permission bits are compared.
        EXPECT_EQ(info.st_mode & 0777, expected) << asked;
    }
    umask(previous);
}

TEST(CompoundFile, OpenFailuresSayWhy)
{
    std::string error;
    EXPECT_EQ(CCompoundFile::OpenPath(ormel_test::MakeTempDir("none") + "/nothing.dat", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Plain text lacks the format's signature, and the error must say what kind of file was
    // expected.
    EXPECT_EQ(CCompoundFile::OpenMemory(Bytes("not a compound file at all"), &error), nullptr);
    EXPECT_NE(error.find("compound"), std::string::npos) << error;
    EXPECT_EQ(CCompoundFile::OpenMemory({}, &error), nullptr);
}

// libgsf would walk the siblings of a damaged root entry and lose their memory.
TEST(CompoundFile, RefusesARootEntryWithSiblings)
{
    CompoundTreeNode root;
    AddStream(&root, "Gonfig/a.txt", Bytes("x"));
    std::vector<uint8_t> image;
    std::string error;
    ASSERT_TRUE(WriteCompoundToMemory(root, &image, &error)) << error;
    // The image opens before it is changed, so the refusal below can only come from the changed
    // bytes.
    ASSERT_NE(CCompoundFile::OpenMemory(image, &error), nullptr) << error;
    // The header byte at 0x1E holds the sector size as a power of two: 9 means 512.
    const size_t sectorSize = size_t(1) << image[0x1E];
    // The field at 0x30 holds the number of the first directory sector, whose first entry is the
    // root. Sector 0 follows the header, hence the + 1: sector 1 starts at 2 x 512 = 1024. Reading
    // one byte of the field is enough for an image this small.
    const size_t rootEntry = (image[0x30] + 1) * sectorSize;
    image[rootEntry + 0x48] = 1;  // a right sibling: entry 1
    // The sibling is a four-byte number with its low byte first, so the other three must be
    // cleared to make it 1.
    std::fill_n(image.begin() + static_cast<long>(rootEntry) + 0x49, 3, 0);
    EXPECT_EQ(CCompoundFile::OpenMemory(image, &error), nullptr);
    EXPECT_NE(error.find("siblings"), std::string::npos) << error;
}

// A FIFO would hang the open and /dev/zero would fill memory: both are refused before reading.
TEST(CompoundFile, RefusesWhatIsNoRegularFile)
{
    const std::string folder = ormel_test::MakeTempDir("hostile");
    for (const ormel_test::HostileCase& c : ormel_test::kHostileFiles) {
        const std::string path = folder + "/" + c.name;
        ASSERT_TRUE(ormel_test::MakeHostileFile(path, c.kind)) << c.name;
        std::string error;
        // Set to None first, so that NotRegular can only come from the call.
        FileOpenProblem problem = FileOpenProblem::None;
        EXPECT_EQ(CCompoundFile::OpenPath(path, &error, &problem), nullptr) << c.name;
        EXPECT_EQ(problem, FileOpenProblem::NotRegular) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
