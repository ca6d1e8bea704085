#pragma once

#include <map>
#include <string>

namespace ormel_test {

// Opens a data file made in memory from {"Folder/name", contents} pairs as the game's data file
// (ClosePackedDataFile gives the working folder's back); false, with the reason, when it cannot.
bool UseDataImage(const std::map<std::string, std::string>& files, std::string* error);

}  // namespace ormel_test
