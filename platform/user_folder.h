#pragma once

#include <string>

// The game's folder for per-user files: $XDG_DATA_HOME/Quillmar/Ormelund, or
// ~/.local/share/Quillmar/Ormelund when XDG_DATA_HOME is unset or not absolute. Empty when there
// is no home folder (HOME unset or relative and no passwd entry): the game then keeps no saves,
// never a folder others share.
std::string UserFolderPath();

// The same folder, made (mode 0700, parents too) when missing. Empty on failure, with a line
// on stderr.
std::string EnsureUserFolder();

// A file of that folder, without making anything (empty without a folder).
std::string UserFilePath(const std::string& fileName);

// Why the player's files may not be written into folder, or "" when they may: it must be a
// folder of this user that neither group nor others can write to.
std::string UserFolderProblem(const std::string& folder);
