#pragma once

// Builds small data files for the tests and opens them as the game's data file.

#include "platform/compound_file.h"

#include <string>
#include <vector>

namespace data_test {

std::vector<uint8_t> Bytes(const std::string& text);
std::vector<uint8_t> Utf16LeBytes(const std::u16string& text, bool withBom);

// Adds a stream at a slash path ("Gonfig/caption.txt"), making storages on the way.
void AddStream(CompoundTreeNode* root, const std::string& path, std::vector<uint8_t> bytes);
void AddStorage(CompoundTreeNode* root, const std::string& path);

// Writes the tree into a fresh temporary folder; returns the file's path.
std::string WriteTempCompound(const CompoundTreeNode& root, const std::string& name = "data.dat");

// Writes root and opens it as the data file for the current test.
void UsePackedData(const CompoundTreeNode& root);

}  // namespace data_test
