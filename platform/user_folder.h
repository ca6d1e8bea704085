#pragma once

#include <string>

// The game's folder for per-user files: $XDG_DATA_HOME/Quillmar/Ormelund, or
// ~/.local/share/Quillmar/Ormelund when XDG_DATA_HOME is unset or not absolute.
std::string UserFolderPath();

// The same folder, made (mode 0700, parents too) when missing. Empty on failure, with a line
// on stderr.
std::string EnsureUserFolder();

// A file of that folder, without making anything.
std::string UserFilePath(const std::string& fileName);
