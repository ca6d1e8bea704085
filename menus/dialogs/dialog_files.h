#pragma once

// The menu files of the dialogs every mode shares.
namespace dialog_files {
constexpr const char* kExit = "Gonfig\\exit.txt";
constexpr const char* kEscMenu = "Gonfig\\menuesc.txt";
constexpr const char* kOptionsInMenu = "Gonfig\\optionsInMenu.txt";
constexpr const char* kOptions = "Gonfig\\options.txt";
constexpr const char* kLeave = "Gonfig\\leave.txt";
constexpr const char* kCredits = "Gonfig\\credits.txt";
}  // namespace dialog_files
