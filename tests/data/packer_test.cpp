/*
 * Runs the packer program through the shell and checks its exit status, its printed output and the
 * data file it leaves behind. Command lines are put together with Quote and run by RunShell; the
 * resulting files are then opened with the game's own reader. A separate gsf program lists one
 * packed file and writes another, so the packer and reader are also held against a second
 * implementation. The opened data file is shared state, which the fixture closes after each test.
 */
#include "data/caption.h"
#include "data/packed_file.h"
#include "data/section_file.h"
#include "data/storage_stream.h"
#include "data/str_stream.h"
#include "platform/compound_file.h"
#include "tests/data/packed_fixture.h"
#include "tests/data/tree_dump.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace data_test;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = ORMEL_DATA_FIXTURES;

// Runs a shell command; its exit status, with stdout and stderr in *output.
int RunShell(const std::string& command, std::string* output)
{
    output->clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    // Reads to the end before pclose, so that a child with much output is not stuck on a full
    // pipe. The length passed to append keeps zero bytes.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output->append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A shell ended by a signal gives -1, so a
    // crash cannot pass for the 1 that the refusal tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::string& text)
{
    // The single quotes keep the shell from touching backslashes, "?" and spaces; the text must
    // not hold a single quote itself.
    return "'" + text + "'";
}

// Returns the packer's exit status as text. The folders go into the command as they are, so the
// caller quotes each one.
std::string Pack(const std::string& output, const std::string& folders, std::string* log)
{
    std::string command = Quote(ORMEL_PACKER) + " pack " + Quote(output) + " --utf16 " +
                          Quote(kFixtures + "/pack.utf16.list") +
                          " --storage Graphics --storage Particles --storage Gonfig --storage Levels --storage Sounds " +
                          folders;
    return std::to_string(RunShell(command, log));
}

std::string ReadStream(const std::string& name)
{
    CStorageStream stream(name);
    // The marker keeps a stream that did not open apart from an empty one.
    return stream.IsOpen() ? std::string(stream.Bytes().begin(), stream.Bytes().end()) : "<closed>";
}

class PackerTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test does not start with this test's data file.
    void TearDown() override { ClosePackedDataFile(); }
};

// Packs two folders into one file, the fixture's and a generated one with a sound, then checks the
// result with gsf, with the game's reader and with the packer's own extract and list.
TEST_F(PackerTest, PacksFoldersThatOurReaderAndLibgsfBothRead)
{
    std::string extra = ormel_test::MakeTempDir("gen");
    fs::create_directories(extra + "/Sounds");
    std::ofstream(extra + "/Sounds/shot.wav", std::ios::binary) << "RIFF....";
    std::string file = ormel_test::MakeTempDir("out") + "/data.dat";
    std::string log;
    ASSERT_EQ(Pack(file, Quote(kFixtures + "/pack") + " " + Quote(extra), &log), "0") << log;

    std::string listing;
    ASSERT_EQ(RunShell(Quote(ORMEL_GSF_PROGRAM) + " list " + Quote(file), &listing), 0) << listing;
    // gsf marks an empty storage with "f"; the storage type itself is checked through our reader below.
    for (const char* line : {"d                                0 Gonfig\n", " 0 Particles\n", " 0 Levels\n",
             "f                               28 Gonfig/caption.txt\n", "f                               12 Graphics/dot.tga\n",
             "f                                8 Sounds/shot.wav\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;

    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(file, &error)) << error;
    // The packer was given "Particles", but the opened tree is searched in capitals.
    for (const char* storage : {"PARTICLES", "LEVELS", "SOUNDS"})
        EXPECT_EQ(PackedDataRoot()->children.at(storage)->kind, kDirStorage) << storage;
    // The 28 bytes listed for the caption are 14 UTF-16 units: the mark and the 13 characters of
    // "Ormelund Test". The space at the end comes from ReadCaption.
    EXPECT_EQ(ReadCaption(), u"\xFEFF" u"Ormelund Test ");  // listed with a byte-order mark
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once. The literal is split since the b of "binary" would be read as part of the
    // hex escape.
    EXPECT_EQ(ReadStream("Graphics\\dot.tga"), std::string("\x00\x01\x02\xff\xfe\x80" "binary", 12));
    EXPECT_EQ(ReadStream("Gonfig\\notes.txt"), "Preis: 5 \x80\n");  // 8-bit text is Windows-1252
    CSectionFile menu("Gonfig\\menu.txt");
    EXPECT_EQ(DumpAll([&] { return menu.ReadBlock(); }), "MENU({TEXT('Gr\xFC\xDF" "e')}) | $");
    std::vector<uint8_t> raw;
    ASSERT_TRUE(OpenPackedStream("Gonfig\\menu.txt", &raw));
    // UTF-16 is stored low byte first, so the text's first character shows here; a mark would give
    // 0xFF.
    EXPECT_EQ(raw[0], '*');  // listed without a byte-order mark

    std::string extracted;
    // extract accepts a backslash path in other case as well as the slash path, and writes the
    // stored 8-bit text unchanged.
    ASSERT_EQ(RunShell(Quote(ORMEL_PACKER) + " extract " + Quote(file) + " 'gonfig\\notes.TXT'", &extracted), 0);
    EXPECT_EQ(extracted, "Preis: 5 \x80\n");
    ASSERT_EQ(RunShell(Quote(ORMEL_PACKER) + " extract " + Quote(file) + " Gonfig/notes.txt", &extracted), 0);
    EXPECT_EQ(extracted, "Preis: 5 \x80\n");
    std::string ours;
    ASSERT_EQ(RunShell(Quote(ORMEL_PACKER) + " list " + Quote(file), &ours), 0);
    EXPECT_NE(ours.find("f           12 Graphics/dot.tga"), std::string::npos) << ours;
}

// Each case adds one bad file to the good fixture folder, so the refusal comes from that file. The
// packer has to exit with 1, say why, and leave no output file behind.
TEST_F(PackerTest, RefusesWhatTheFormatOrTheTextCannotHold)
{
    struct Case {
        std::string file;
        std::string contents;
        std::string message;
    };
    // The first name has 36 characters, 32 and ".txt", against the limit of 31. The last differs
    // from the fixture's caption.txt in case, which still counts as the same name.
    const Case cases[] = {
        {"Gonfig/" + std::string(32, 'n') + ".txt", "x", "at most 31"},
        {"Gonfig/a:b.txt", "x", "reserve"},
        {"Gonfig/wow!.txt", "x", "reserve"},
        {"Gonfig/han.txt", "\xe4\xb8\xad\n", "han.txt, line 1"},  // no Windows-1252 form
        {"Gonfig/Caption.TXT", "x", "already packed"},               // clashes with the fixture's caption
    };
    for (const Case& c : cases) {
        std::string folder = ormel_test::MakeTempDir("bad");
        fs::create_directories(fs::path(folder + "/" + c.file).parent_path());
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the packer starts.
        std::ofstream(folder + "/" + c.file) << c.contents;
        std::string out = ormel_test::MakeTempDir("out") + "/data.dat";
        std::string log;
        EXPECT_EQ(Pack(out, Quote(kFixtures + "/pack") + " " + Quote(folder), &log), "1") << c.file;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(out)) << c.file;
    }
}

// extract takes the names as list prints them; names the game's 8 bits would both show as "?"
// stay apart.
TEST_F(PackerTest, ExtractTakesTheNamesThatListPrints)
{
    // The tree is written directly instead of being packed from a folder, so list and extract meet
    // exactly these names.
    CompoundTreeNode root = CompoundTreeNode::Storage("");
    AddStream(&root, "Gonfig/\xce\xa9mega.txt", Bytes("omega"));  // Ω and Σ lie outside Windows-1252
    AddStream(&root, "Gonfig/\xce\xa3igma.txt", Bytes("sigma"));
    AddStream(&root, "Gonfig/Gr\xc3\xbc\xc3\x9f" "e.txt", Bytes("gruesse"));
    const std::string file = ormel_test::MakeTempDir("names") + "/foreign.dat";
    std::string error;
    ASSERT_TRUE(WriteCompoundFile(file, root, &error)) << error;
    std::string listing;
    ASSERT_EQ(RunShell(Quote(ORMEL_PACKER) + " list " + Quote(file), &listing), 0) << listing;
    struct Name {
        const char* spelling;
        const char* contents;
        bool listedSo;
    };
    // The flag marks spellings that list has to print; the others are further forms that extract
    // must also accept.
    const Name names[] = {{"Gonfig/\xce\xa9mega.txt", "omega", true}, {"Gonfig/\xce\xa3igma.txt", "sigma", true},
        {"Gonfig/Gr\xc3\xbc\xc3\x9f" "e.txt", "gruesse", true},
        {"gonfig\\\xce\xa3IGMA.TXT", "sigma", false},              // a backslash, other case
        {"Gonfig/Gr\xfc\xdf" "e.txt", "gruesse", false}};             // Windows-1252 bytes
    for (const Name& n : names) {
        if (n.listedSo) {
            // The space before and the line break after make the whole path match, not a part of a
            // longer one.
            EXPECT_NE(listing.find(std::string(" ") + n.spelling + "\n"), std::string::npos) << n.spelling << "\n"
                                                                                              << listing;
        }
        std::string extracted;
        EXPECT_EQ(RunShell(Quote(ORMEL_PACKER) + " extract " + Quote(file) + " " + Quote(n.spelling), &extracted), 0)
            << n.spelling;
        EXPECT_EQ(extracted, n.contents) << n.spelling;
    }
    std::string missing;
    // "?mega.txt" is what the omega name becomes in Windows-1252; it must not find the stream.
    EXPECT_EQ(RunShell(Quote(ORMEL_PACKER) + " extract " + Quote(file) + " Gonfig/?mega.txt", &missing), 1);
}

// Inputs that are no regular files end the packer with a message, never a hang or an abort.
TEST_F(PackerTest, RefusesInputsThatAreNoRegularFiles)
{
    for (const ormel_test::HostileCase& c : ormel_test::kHostileFiles) {
        if (c.kind == ormel_test::HostileFile::Folder)
            continue;  // a folder inside is packed as a storage
        const std::string folder = ormel_test::MakeTempDir("hostile");
        fs::create_directories(folder + "/Gonfig");
        ASSERT_TRUE(ormel_test::MakeHostileFile(folder + "/Gonfig/bad.txt", c.kind)) << c.name;
        ASSERT_TRUE(ormel_test::MakeHostileFile(folder + "/list.dat", c.kind)) << c.name;
        const std::string out = ormel_test::MakeTempDir("out") + "/data.dat";
        std::string log;
        // A packer that hangs is stopped by timeout, which then exits with 124, so a hang fails
        // the comparison with 1.
        EXPECT_EQ(RunShell("timeout 60 " + Quote(ORMEL_PACKER) + " pack " + Quote(out) + " " + Quote(folder), &log), 1)
            << c.name << ": " << log;
        EXPECT_NE(log.find("bad.txt"), std::string::npos) << c.name << ": " << log;
        EXPECT_FALSE(fs::exists(out)) << c.name;
        EXPECT_EQ(RunShell("timeout 60 " + Quote(ORMEL_PACKER) + " list " + Quote(folder + "/list.dat"), &log), 1)
            << c.name << ": " << log;
        EXPECT_NE(log.find("packer: "), std::string::npos) << c.name << ": " << log;
    }
    const std::string folder = ormel_test::MakeTempDir("loop");
    fs::create_directories(folder + "/Gonfig");
    // The link leads from Gonfig back to the folder that holds it, so a walk that follows it
    // without a check goes round without end.
    fs::create_directory_symlink("..", folder + "/Gonfig/up");
    std::string log;
    EXPECT_EQ(RunShell("timeout 60 " + Quote(ORMEL_PACKER) + " pack " + Quote(folder + "/x.dat") + " " + Quote(folder), &log), 1) << log;
    EXPECT_NE(log.find("loop"), std::string::npos) << log;
    // /dev/zero never reaches an end, so the packer has to look at the file type before it reads.
    EXPECT_EQ(RunShell("timeout 60 " + Quote(ORMEL_PACKER) + " list /dev/zero", &log), 1) << log;
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
}

// The other direction of the first test: gsf writes the file and the game's reader opens it, again
// with names in other case.
TEST_F(PackerTest, ReadsFilesThatLibgsfWrote)
{
    std::string top = ormel_test::MakeTempDir("gsf");
    fs::create_directories(top + "/in/Gonfig");
    std::ofstream(top + "/in/readme.txt") << "top";
    std::ofstream(top + "/in/Gonfig/drozh.txt") << "*SHAKE 1";
    std::string log;
    // Changing into the folder first lets the inputs be relative. Their "in" folder is not part of
    // the stored names, as the reads below show.
    ASSERT_EQ(RunShell("cd " + Quote(top) + " && " + Quote(ORMEL_GSF_PROGRAM) +
                      " createole made.ole in/readme.txt in/Gonfig", &log), 0) << log;
    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(top + "/made.ole", &error)) << error;
    EXPECT_EQ(ReadStream("README.TXT"), "top");
    EXPECT_EQ(ReadStream("gonfig\\drozh.txt"), "*SHAKE 1");
}

// Uses the data file in the game folder, not a fixture, so that file has to be built before this
// test runs.
TEST_F(PackerTest, BuiltDataFileHasTheGameStoragesAndCaption)
{
    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) << error;
    const CFileSystemDir* root = PackedDataRoot();
    // Stops here on null, since the loop reads through the pointer.
    ASSERT_NE(root, nullptr);
    for (const char* storage : {"GRAPHICS", "PARTICLES", "GONFIG", "LEVELS", "SOUNDS"}) {
        auto found = root->children.find(storage);
        ASSERT_NE(found, root->children.end()) << storage;
        EXPECT_EQ(found->second->kind, kDirStorage);
    }
    // The caption keeps the space added at its end, while the window title drops it.
    EXPECT_EQ(ReadCaption(), u"Ormelund ");
    EXPECT_EQ(ReadWindowTitle(), "Ormelund");
}

}  // namespace
