#pragma once

// The menu files of the main menu's own dialogs.
namespace menu_files {
constexpr const char* kMainMenu = "Gonfig\\menu.txt";
constexpr const char* kDifficulty = "Gonfig\\selectHard.txt";
constexpr const char* kContinueGame = "Gonfig\\ifYouWant.txt";
constexpr const char* kDeleteConfirm = "Gonfig\\doYouWantDelete.txt";
constexpr const char* kAlreadyExists = "Gonfig\\alreadyExist.txt";
constexpr const char* kNoProfile = "Gonfig\\notProfile.txt";
}  // namespace menu_files
