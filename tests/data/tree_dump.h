#pragma once

// Nodes written out compactly for comparisons: NAME(i1 f1.5 'text' {CHILD()}); "}" for a closed
// node, "$" for the end of the file.

#include "data/text_node.h"

#include <functional>
#include <string>

namespace data_test {

std::string Dump(const CTextNode& node);
// Reads nodes until the end of the file and joins their dumps with " | ".
std::string DumpAll(const std::function<CTextNode()>& read);

}  // namespace data_test
