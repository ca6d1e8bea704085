#pragma once

#include <string>
#include <vector>

// A desktop for the wallpaper code to find, in a private temporary folder: fake gsettings and
// plasma-apply-wallpaperimage scripts alone on PATH that record every argument vector they get, and
// XDG_CURRENT_DESKTOP and XDG_DATA_HOME as the test sets them. The environment is restored and
// the folder removed at the end.
class FakeDesktop {
public:
    // desktop: the XDG_CURRENT_DESKTOP value (null: unset); tools: the fake programs to put on
    // PATH ("gsettings", "plasma-apply-wallpaperimage"); dataHomeName: the data folder's own
    // name inside the temporary folder (any bytes but "/" and NUL).
    FakeDesktop(const char* desktop, const std::vector<std::string>& tools,
                const std::string& dataHomeName = "data");
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // gsettings lists no picture-uri-dark (GNOME before 42).
    void WithoutDarkKey();
    // Every run so far, each its argument vector from argv[1] on.
    std::vector<std::vector<std::string>> Runs() const;
    const std::string& Folder() const { return m_folder; }
    const std::string& ToolFolder() const { return m_tools; }
    // XDG_DATA_HOME and the player's folder in it.
    const std::string& DataHome() const { return m_dataHome; }
    std::string PlayerFolder() const { return m_dataHome + "/Quillmar/Ormelund"; }

private:
    struct Saved {
        std::string name;
        bool set = false;
        std::string value;
    };
    void Set(const char* name, const char* value);

    std::string m_folder, m_tools, m_dataHome, m_log;
    std::vector<Saved> m_saved;
};

// Percent-decoding of a URI's path ("file:///a%20b" -> "/a b"); empty for another scheme.
std::string PathOfFileUri(const std::string& uri);
