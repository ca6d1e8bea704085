#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The regular face's glyph and kerning tables and the key-to-text table. Global, empty at start,
// filled once by LoadFontTables when the first font is made and kept for the whole run.
extern std::vector<char> FontChars;          // glyph characters, in file order
extern std::vector<int8_t> FontWidths;       // pixel width of each glyph, parallel to FontChars
extern std::vector<std::string> FontPairs;   // kerning pairs: the first two characters count
extern std::vector<int32_t> FontPairShifts;  // adjustment of each pair, parallel to FontPairs
extern std::map<std::string, std::string> TextTable;
extern int32_t FontTablesLoaded;

// Reads "Gonfig\font.txt" and "Gonfig\texts.tex" unless that was done already.
void LoadFontTables();

// The readers behind it, over the files' text. Both append to the global tables.
// font.txt: lines "WIDTH" and "SOCHET" switch sections; all other lines pair up as a glyph
// character (or kerning pair) line and a number line.
void ReadFontTable(std::u16string_view text);
// texts.tex: KEY=TEXT per line, "_" read as a blank on both sides; a later key wins.
void ReadTextTable(std::u16string_view text);

// The table's text for the key, or the key itself.
std::string LookUpText(const std::string& key);

// Empties every table and clears the loaded flag (tests).
void ResetFontTables();
