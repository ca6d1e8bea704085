#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The desktop wallpaper on Linux desktops: the picture is written as a 24-bit BMP in the
// player's folder and handed to the desktop's own tool, run with an argument vector (never
// through a shell). GNOME, Unity and Budgie take it through gsettings, KDE Plasma through
// plasma-apply-wallpaperimage; other desktops get nothing (the game offers no button there).

enum class DesktopTool { kNone, kGsettings, kPlasma };

struct DesktopToolFound {
    DesktopTool tool = DesktopTool::kNone;
    std::string path;  // the tool's absolute path
};

// The tool of the first desktop that currentDesktop names ($XDG_CURRENT_DESKTOP: names
// separated by colons, matched without regard to case) whose tool lies on searchPath ($PATH).
DesktopToolFound FindDesktopTool(std::string_view currentDesktop, std::string_view searchPath);
// The same for this process's environment.
DesktopToolFound CurrentDesktopTool();

// "file://" and the path with every byte but letters, digits, "-._~" and "/" percent-encoded.
std::string FileUri(std::string_view absolutePath);
// A GVariant string as gsettings parses it: single quotes, with backslashes and quotes escaped.
std::string GVariantString(std::string_view text);

// The argument vectors that set the wallpaper at bmpPath with tool; withDark adds
// picture-uri-dark (GNOME 42 and later have the key).
std::vector<std::vector<std::string>> WallpaperCommands(const DesktopToolFound& tool, const std::string& bmpPath,
                                                        bool withDark);

// A 24-bit BMP of width x height ARGB words (alpha dropped, top row first), written whole into a
// new file beside path and then renamed over path. False with the reason otherwise.
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
                std::string* why);

// In the background, after any earlier job: decodes the picture file's bytes, writes them to
// bmpPath and, only once that file is complete, runs the tool. Failures go to stderr. The
// caller never waits.
void SetDesktopWallpaperAsync(std::vector<uint8_t> pictureBytes, std::string typeHint, std::string bmpPath,
                              DesktopToolFound tool);
// Waits for every job started so far (tests, tools).
void WaitForDesktopWallpaperJobs();
