// The desktop wallpaper: which desktop has a tool, the file URI and its quoting, the BMP file,
// and the tool's argument vectors as a fake tool on PATH receives them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop_wallpaper.h"
#include "platform/image_codec.h"
#include "tests/support/fake_desktop.h"

namespace {

const std::string kSchema = "org.gnome.desktop.background";

// Reads through stream buffer iterators, so no byte is skipped as white space. A path that can't
// be opened gives an empty vector, which callers must check before they index into it.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A small picture with a different colour in every pixel, as a 32-bit TGA (bottom-up rows).
std::vector<uint8_t> PatternTga(int w, int h, std::vector<uint32_t>* argb)
{
    // The 18-byte TGA header: type 2 is uncompressed true colour, width and height are stored low
    // byte first, then come 32 bits a pixel. The descriptor value 8 declares eight alpha bits and
    // leaves the top-down bit clear, so the rows have to follow from the bottom up.
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = static_cast<uint8_t>(w);
    tga[13] = static_cast<uint8_t>(w >> 8);
    tga[14] = static_cast<uint8_t>(h);
    tga[15] = static_cast<uint8_t>(h >> 8);
    tga[16] = 32;
    tga[17] = 8;
    argb->assign(static_cast<size_t>(w) * h, 0);
    // argb keeps the top row first, the order the decoded image is compared in. The pixel at x =
    // 1, y = 2 gets red 7, green 10 and blue 3, which is 0xFF070A03.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            (*argb)[static_cast<size_t>(y) * w + x] =
                0xFF000000u | static_cast<uint32_t>((x * 7) & 255) << 16 | static_cast<uint32_t>((y * 5) & 255) << 8 |
                static_cast<uint32_t>((x + y) & 255);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = (*argb)[static_cast<size_t>(y) * w + x];
            // Low byte first gives blue, green, red, alpha, the order TGA stores a 32-bit pixel
            // in.
            for (int b = 0; b < 4; ++b)
                tga.push_back(static_cast<uint8_t>(p >> (8 * b)));
        }
    return tga;
}

TEST(DesktopWallpaper, TheDesktopsNamesFindTheirToolOnlyWhereItIsInstalled)
{
    FakeDesktop gnomeTools(nullptr, {"gsettings"});
    FakeDesktop kdeTools(nullptr, {"plasma-apply-wallpaperimage"});
    const std::string gnomePath = gnomeTools.ToolFolder(), kdePath = kdeTools.ToolFolder();
    // The GNOME folder stands first, so the KDE rows also prove that the search goes on to later
    // folders of the path.
    const std::string both = gnomePath + ":" + kdePath;
    const struct Case {
        const char* desktop;
        std::string path;
        DesktopTool tool;
        std::string program;
    } cases[] = {
        {"GNOME", gnomePath, DesktopTool::kGsettings, gnomePath + "/gsettings"},
        {"ubuntu:GNOME", gnomePath, DesktopTool::kGsettings, gnomePath + "/gsettings"},
        {"Unity", gnomePath, DesktopTool::kGsettings, gnomePath + "/gsettings"},
        {"Budgie:GNOME", gnomePath, DesktopTool::kGsettings, gnomePath + "/gsettings"},
        {"gnome", gnomePath, DesktopTool::kGsettings, gnomePath + "/gsettings"},
        {"KDE", both, DesktopTool::kPlasma, kdePath + "/plasma-apply-wallpaperimage"},
        {"GNOME", kdePath, DesktopTool::kNone, ""},             // the tool is missing
        {"KDE", gnomePath, DesktopTool::kNone, ""},
        {"XFCE:KDE", both, DesktopTool::kPlasma, kdePath + "/plasma-apply-wallpaperimage"},
        {"X-Cinnamon", both, DesktopTool::kNone, ""},
        {"", both, DesktopTool::kNone, ""},
        {"GNOMEX", both, DesktopTool::kNone, ""},
        {"GNOME", "", DesktopTool::kNone, ""},
        {"GNOME", "bin:relative", DesktopTool::kNone, ""},  // no program from a relative folder
    };
    // The table pins the matching rules: the desktop name is a colon-separated list, an unknown
    // entry such as XFCE is passed over, case doesn't matter, and an entry has to match whole, so
    // GNOMEX finds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + " on " + c.path);
        const DesktopToolFound found = FindDesktopTool(c.desktop, c.path);
        EXPECT_EQ(found.tool, c.tool);
        EXPECT_EQ(found.path, c.program);
    }
    // A name on the list that is not executable is no tool.
    chmod((gnomePath + "/gsettings").c_str(), 0644);
    // The mode change comes after the table because its GNOME rows need this same file to be
    // executable.
    EXPECT_EQ(FindDesktopTool("GNOME", gnomePath).tool, DesktopTool::kNone);
}

TEST(DesktopWallpaper, TheFileUriIsPercentEncodedAndQuotedForGsettings)
{
    EXPECT_EQ(FileUri("/home/ann/w.bmp"), "file:///home/ann/w.bmp");
    // Slashes stay, while quotes, shell characters, the newline and the percent sign itself become
    // %XX. Encoding works byte by byte, so the two UTF-8 bytes C3 A9 become %C3%A9.
    EXPECT_EQ(FileUri("/a b/'q\"/$(x);\n%\\\xC3\xA9"), "file:///a%20b/%27q%22/%24%28x%29%3B%0A%25%5C%C3%A9");
    EXPECT_EQ(GVariantString("file:///a"), "'file:///a'");
    // In GVariant text a quote or a backslash inside the single quotes needs a backslash before
    // it, or the string would end early or change its meaning.
    EXPECT_EQ(GVariantString("it's a\\b"), "'it\\'s a\\\\b'");
}

TEST(DesktopWallpaper, TheBmpDecodesToThePicture)
{
    FakeDesktop desktop(nullptr, {});
    std::filesystem::create_directories(desktop.PlayerFolder());
    // A row of 1024 pixels takes 3072 bytes and needs no padding; one of 5 pixels takes 15 and is
    // padded to 16. Both sizes go to the same path, so the second write also has to replace an
    // existing file.
    for (const auto& size : {std::pair{1024, 768}, std::pair{5, 3}}) {  // rows padded to four bytes too
        SCOPED_TRACE(size.first);
        std::vector<uint32_t> argb;
        PatternTga(size.first, size.second, &argb);
        const std::string path = desktop.PlayerFolder() + "/wallPaper0.bmp";
        std::string why;
        ASSERT_TRUE(WriteBmp24(path, size.first, size.second, argb, &why)) << why;
        const std::vector<uint8_t> bytes = ReadAll(path);
        // 54 bytes are the 14-byte file header and the 40-byte info header. The check stops the
        // test before the bit count at offset 28 is read from a shorter file.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], 24) << "24 bits a pixel";
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image));
        EXPECT_EQ(image.width, size.first);
        EXPECT_EQ(image.height, size.second);
        // The comparison can be exact although the file holds no alpha, because the pattern is
        // opaque throughout.
        EXPECT_EQ(image.argb, argb);
    }
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desktop.PlayerFolder()), {}), 1);
}

TEST(DesktopWallpaper, WeirdPathsReachTheToolWhole)
{
    // Quotes, a command substitution, backticks, a newline and a non-ASCII letter in one name. A
    // shell that expanded it would run touch and leave a file named x.
    const std::string weird = "it's a \"name\" $(touch x); `id`\nline two \xC3\xA9";
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        FakeDesktop desktop("ubuntu:GNOME", {"gsettings"}, weird);
        if (!dark)
            desktop.WithoutDarkKey();
        std::filesystem::create_directories(desktop.PlayerFolder());
        std::vector<uint32_t> argb;
        const std::string path = desktop.PlayerFolder() + "/wallPaper3.bmp";
        SetDesktopWallpaperAsync(PatternTga(8, 6, &argb), "tga", path, CurrentDesktopTool());
        // The job runs in the background, so neither the file nor the recorded runs may be looked
        // at before this wait returns.
        WaitForDesktopWallpaperJobs();
        ASSERT_TRUE(std::filesystem::exists(path));
        // Bare quotes are enough here: FileUri has already turned any quote or backslash of the
        // path into %27 or %5C.
        const std::string uri = "'" + FileUri(path) + "'";
        // The order matters: the keys are listed first, since that answer decides whether
        // picture-uri-dark is set at all, and picture-options comes last.
        std::vector<std::vector<std::string>> expected = {{"list-keys", kSchema},
                                                          {"set", kSchema, "picture-uri", uri}};
        if (dark)
            expected.push_back({"set", kSchema, "picture-uri-dark", uri});
        expected.push_back({"set", kSchema, "picture-options", "'stretched'"});
        const auto runs = desktop.Runs();
        EXPECT_EQ(runs, expected);
        ASSERT_GE(runs.size(), 2u);
        // The second run is the one that sets picture-uri, and its fourth argument is the quoted
        // URI. Cutting off the first and last character removes the quotes before the URI is
        // decoded back to the path.
        const std::string given = runs[1][3];
        EXPECT_EQ(PathOfFileUri(given.substr(1, given.size() - 2)), path);
        EXPECT_FALSE(std::filesystem::exists(desktop.Folder() + "/x")) << "no shell ran the name";
    }
    FakeDesktop kde("KDE", {"plasma-apply-wallpaperimage"}, weird);
    std::filesystem::create_directories(kde.PlayerFolder());
    std::vector<uint32_t> argb;
    const std::string path = kde.PlayerFolder() + "/wallPaper0.bmp";
    SetDesktopWallpaperAsync(PatternTga(4, 4, &argb), "tga", path, CurrentDesktopTool());
    WaitForDesktopWallpaperJobs();
    // The Plasma tool gets the plain path as its single argument, with no URI encoding and no
    // quotes.
    EXPECT_EQ(kde.Runs(), (std::vector<std::vector<std::string>>{{path}}));
}

TEST(DesktopWallpaper, AFailedSaveStartsNoTool)
{
    FakeDesktop desktop("GNOME", {"gsettings"});
    std::filesystem::create_directories(desktop.PlayerFolder());
    std::vector<uint32_t> argb;
    const std::vector<uint8_t> picture = PatternTga(4, 4, &argb);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string path;
    } cases[] = {
        // A folder stands where the file goes: it cannot be replaced.
        {"blocked", picture, desktop.PlayerFolder() + "/wallPaper1.bmp"},
        {"no folder", picture, desktop.PlayerFolder() + "/missing/wallPaper1.bmp"},
        {"no picture", {1, 2, 3}, desktop.PlayerFolder() + "/wallPaper2.bmp"},
    };
    // The blocked path must exist as a folder before the first job starts.
    std::filesystem::create_directories(cases[0].path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDesktopWallpaperAsync(c.bytes, "tga", c.path, CurrentDesktopTool());
        WaitForDesktopWallpaperJobs();
        // The tool is installed and the desktop is known, so an empty run list can only come from
        // the failed save.
        EXPECT_TRUE(desktop.Runs().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(desktop.PlayerFolder() + "/wallPaper2.bmp"));
    // The one entry left is the folder made above to block the first case.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desktop.PlayerFolder()), {}), 1)
        << "no temporary file left";
}

TEST(DesktopWallpaper, AFailingToolIsReportedAndEndsTheJob)
{
    FakeDesktop desktop("GNOME", {});
    std::filesystem::create_directories(desktop.PlayerFolder());
    const std::string tool = desktop.ToolFolder() + "/gsettings";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is made executable and started.
    std::ofstream(tool) << "#!/bin/sh\necho no >&2\nexit 3\n";
    chmod(tool.c_str(), 0755);
    std::vector<uint32_t> argb;
    // Capturing has to begin before the job starts and end after the wait, or the job's message
    // would miss the log.
    testing::internal::CaptureStderr();
    SetDesktopWallpaperAsync(PatternTga(4, 4, &argb), "tga", desktop.PlayerFolder() + "/wallPaper0.bmp",
                             CurrentDesktopTool());
    WaitForDesktopWallpaperJobs();
    const std::string log = testing::internal::GetCapturedStderr();
    // The script fails whatever it is asked, the key listing included, and the log must still name
    // the picture-uri key and the exit status.
    EXPECT_NE(log.find("picture-uri"), std::string::npos) << log;
    EXPECT_NE(log.find("exit status 3"), std::string::npos) << log;
}

}  // namespace
