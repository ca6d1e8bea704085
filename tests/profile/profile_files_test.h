#pragma once

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/compound_file.h"
#include "tests/support/test_env.h"

// Helpers shared by the profile file tests.
namespace profile_test {

inline bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Streams of a compound file by UTF-8 name, in file order; empty when it cannot be read.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> ReadStreams(
    const std::string& path) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
  std::string error;
  auto file = CCompoundFile::OpenPath(path, &error);
  if (!file) return out;
  for (int i = 0; i < file->Root().ChildCount(); ++i) {
    CCompoundEntry child = file->Root().Child(i);
    std::vector<std::uint8_t> bytes;
    child.ReadAll(&bytes);
    out.emplace_back(child.Name(), bytes);
  }
  return out;
}

// A hand-built compound file of plain streams.
inline void WriteStreams(const std::string& path,
                         const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& s) {
  CompoundTreeNode root = CompoundTreeNode::Storage("");
  for (const auto& [name, bytes] : s) root.children.push_back(CompoundTreeNode::Stream(name, bytes));
  std::string error;
  WriteCompoundFile(path, root, &error);
}

}  // namespace profile_test
