#pragma once

// The window title, from "Gonfig\caption.txt" (UTF-16) of the data file.

#include <string>
#include <string_view>

constexpr const char* kCaptionFile = "Gonfig\\caption.txt";

// The caption of a caption file's text: every line followed by one blank, lines ending at a line
// feed (a carriage return before it stays), so a final line feed adds one more, empty line. A
// byte-order mark stays as the first character.
std::u16string CaptionFromText(std::u16string_view text);

// The caption of the data file's caption file; " " when it cannot be read.
std::u16string ReadCaption();

// What the title bar shows of a caption, in UTF-8: without a leading byte-order mark, carriage
// returns, and the blanks that the line rule leaves at the end. Empty when nothing is left.
std::string CaptionTitle(std::u16string_view caption);

// CaptionTitle(ReadCaption()).
std::string ReadWindowTitle();
