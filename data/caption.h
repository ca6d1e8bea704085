#pragma once

// The window title, from "Gonfig\caption.txt" (UTF-16) of the data file.

#include <string>

constexpr const char* kCaptionFile = "Gonfig\\caption.txt";

// Every line of the file followed by one blank (a final line feed adds one more, empty line);
// a leading byte-order mark is dropped. Empty when the file is missing.
std::u16string ReadCaption();
