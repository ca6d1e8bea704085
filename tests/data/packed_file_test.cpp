/*
 * Checks how names are looked up in the packed data file and how a stream reads what was found.
 * The packed file is shared by the whole process: a test opens one, streams find their bytes in it
 * by name, and it is closed at the end. Names with the NativeFileSystem prefix go to loose files
 * under the current folder instead. The last tests cover data files that cannot be opened and a
 * storage with many entries.
 */
#include "data/packed_file.h"
#include "data/storage_stream.h"
#include "tests/data/packed_fixture.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace data_test;

namespace {

class PackedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompoundTreeNode root;
        AddStream(&root, "Graphics/Kursor.tga", Bytes("cursor"));
        AddStream(&root, "Particles/combo_3x.prs", Bytes("prs"));
        AddStream(&root, "Gonfig/drozh.txt", Bytes("shake"));
        AddStream(&root, "Gonfig/Sub/deep.txt", Bytes("deep"));
        AddStorage(&root, "Levels");
        AddStream(&root, "Sounds/\xC3\x84rger.wav", Bytes("umlaut"));  // "Ärger.wav"
        UsePackedData(root);
    }
    void TearDown() override { ClosePackedDataFile(); }

    // Turns a failed open into a text of its own, so that one table can hold both contents and
    // refusals. An empty stream would give an empty string and not this text.
    static std::string Contents(const std::string& name)
    {
        CStorageStream stream(name);
        if (!stream.IsOpen())
            return "<closed>";
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }
};

struct PathCase {
    const char* name;
    const char* expected;
};

TEST_F(PackedFileTest, PathRules)
{
    // Names are split at a backslash or a double slash. A doubled backslash or one in front leaves
    // an empty part, which matches nothing, and dropping the single slash turns
    // Particles/combo_3x.prs into one name, Particlescombo_3x.prs.
    const PathCase cases[] = {
        {"Graphics\\Kursor.tga", "cursor"},
        {"graphics\\kursor.tga", "cursor"},
        {"GRAPHICS\\Kursor.TGA", "cursor"},
        {"Particles//combo_3x.prs", "prs"},
        {"Particles/combo_3x.prs", "<closed>"},   // a single "/" is dropped, not a separator
        {"Gonfig//Sub//deep.txt", "deep"},
        {"Gonfig\\drozh.txt\\more", "shake"},     // the rest after a stream is ignored
        {"Graphics", "<closed>"},                  // storages are not streams
        {"Gonfig\\Sub", "<closed>"},
        {"Gonfig\\Sub\\", "<closed>"},
        {"\\Graphics\\Kursor.tga", "<closed>"},
        {"Graphics\\\\Kursor.tga", "<closed>"},
        {"Graphics\\Missing.tga", "<closed>"},
        {"", "<closed>"},
        {"Sounds\\\xC4rger.wav", "umlaut"},        // the same name in Windows-1252
        {"SOUNDS\\\xC4RGER.WAV", "umlaut"},
        {"Sounds\\\xE4rger.wav", "<closed>"},      // only ASCII letters ignore case
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(Contents(c.name), c.expected) << c.name;
}

TEST_F(PackedFileTest, NativeFileSystemNamesOnlyAsLeadingPrefix)
{
    namespace fs = std::filesystem;
    std::string top = ormel_test::MakeTempDir("native");
    fs::create_directories(top + "/work/sub");
    // The stream is a temporary, so the file is written and closed by the end of the line, before
    // anything reads it.
    std::ofstream(top + "/work/logo1") << "loose";
    std::ofstream(top + "/work/sub/file.txt") << "nested";
    // This file must really exist: the names that climb to it have to fail because of the rule and
    // not because nothing is there.
    std::ofstream(top + "/secret") << "outside";
    fs::path previous = fs::current_path();
    // Loose names are resolved against the current folder, which belongs to the whole process and
    // is therefore put back afterwards.
    fs::current_path(top + "/work");

    const PathCase cases[] = {
        {"NativeFileSystem\\logo1", "loose"},
        {"NativeFileSystem//logo1", "loose"},
        {"NativeFileSystem\\sub\\file.txt", "nested"},
        {"nativefilesystem\\logo1", "<closed>"},             // looked up in the data file
        {"Graphics\\NativeFileSystem\\logo1", "<closed>"},   // the marker counts only in front
        {"NativeFileSystem\\..\\secret", "<closed>"},
        {"NativeFileSystem\\sub\\..\\..\\secret", "<closed>"},
        {"NativeFileSystem\\\\secret", "<closed>"},
        {"NativeFileSystem\\C:\\secret", "<closed>"},
        {"NativeFileSystem\\", "<closed>"},
        {"NativeFileSystemlogo1", "<closed>"},
        {"NativeFileSystem\\sub", "<closed>"},                // a folder is no file
        {"NativeFileSystem\\missing", "<closed>"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(Contents(c.name), c.expected) << c.name;
    fs::current_path(previous);
}

TEST_F(PackedFileTest, StreamPositionAndEnd)
{
    CStorageStream stream("Graphics\\Kursor.tga");
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 6u);
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "curs");
    EXPECT_EQ(stream.Tell(), 4u);
    EXPECT_FALSE(stream.Eof());
    stream.Seek(0, kSeekEnd);
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Tell(), 6u);  // asking for the end does not move
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    stream.Seek(1, kSeekBegin);
    // 1 + 2 = 3, so three of the six bytes are left and a request for 100 returns just those.
    stream.Seek(2, kSeekCurrent);
    EXPECT_EQ(stream.Read(buffer, 100), 3);
    EXPECT_EQ(std::string(buffer, 3), "sor");
    // A negative count reads nothing.
    EXPECT_EQ(stream.Read(buffer, -1), 0);
}

TEST_F(PackedFileTest, ClosedAndReopenedStreams)
{
    CStorageStream stream;
    char buffer[4];
    // Used for a stream never opened and for one whose last Open failed; both must answer alike,
    // and a Seek must not move them.
    auto expectClosed = [&] {
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.Read(buffer, 4), 0);
        EXPECT_EQ(stream.Tell(), 0u);
        EXPECT_EQ(stream.Size(), 0);
        EXPECT_TRUE(stream.Eof());
        stream.Seek(3, kSeekBegin);
        EXPECT_EQ(stream.Tell(), 0u);
    };
    expectClosed();
    ASSERT_TRUE(stream.Open("Graphics\\Kursor.tga"));
    // Moved off the start, so that the Tell of 0 below proves the new file begins afresh.
    stream.Seek(2, kSeekBegin);
    ASSERT_TRUE(stream.Open("Gonfig\\drozh.txt"));  // replaces the first file, from its start
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(stream.GetSize(), 5u);
    // A failed Open also gives up the file that was open before.
    EXPECT_FALSE(stream.Open("Graphics\\Missing.tga"));
    expectClosed();
}

TEST(PackedDataFile, MissingFileNamesFileAndFolder)
{
    std::string folder = ormel_test::MakeTempDir("missing");
    std::string error;
    EXPECT_FALSE(OpenPackedDataFile(folder + "/data.dat", &error));
    // The file name must appear in quotes, and the folder is looked for separately.
    EXPECT_NE(error.find("\"data.dat\""), std::string::npos) << error;
    EXPECT_NE(error.find(folder), std::string::npos) << error;

    // This file exists but has the wrong content, so the open fails at a later step and must still
    // name it.
    std::ofstream(folder + "/junk.dat") << "this is no compound file";
    EXPECT_FALSE(OpenPackedDataFile(folder + "/junk.dat", &error));
    EXPECT_NE(error.find("junk.dat"), std::string::npos) << error;
    ClosePackedDataFile();
}

TEST(PackedDataFile, ManyElementsInOneStorage)
{
    CompoundTreeNode root;
    // Each stream holds its own number, so a lookup that lands on a wrong entry shows in the text.
    for (int i = 0; i < 1100; ++i)
        AddStream(&root, "Levels/l" + std::to_string(i), Bytes(std::to_string(i)));
    UsePackedData(root);
    std::vector<uint8_t> bytes;
    // The first and last entries, and the pair where the names grow from three digits to four. The
    // capital L also needs the lookup to ignore case.
    for (int i : {0, 999, 1000, 1099}) {
        ASSERT_TRUE(OpenPackedStream("Levels\\L" + std::to_string(i), &bytes)) << i;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::to_string(i));
    }
    ClosePackedDataFile();
}

}  // namespace
