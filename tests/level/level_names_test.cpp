/*
 * Checks how UTF-16 level-name text becomes a list of name and text pairs in Windows-1252. A line
 * beginning with a number opens an entry, the first "|" line switches from name to text, and each
 * remaining line is appended with a space after it.
 */
#include "level/gameplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<LevelNameEntry> Names(std::u16string_view text) {
  CGamePlay g;
  g.ReadLevelNamesText(text);
  return g.levelNames;
}

TEST(LevelNamesTest, EntriesAndTexts) {
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // A final line feed leaves an empty last line, which adds one more space: "Sea Shore" ends in
  // two. The number itself is not used, so "7 Forest" simply opens the first entry. Characters
  // outside Windows-1252 turn into a question mark.
  const Case cases[] = {
      {"no final line feed", u"1\nGreen Hills\n|\nThe first steps\n2\nSea Shore",
       {{"Green Hills ", "The first steps "}, {"Sea Shore ", ""}}},
      {"final line feed adds a blank", u"1\nGreen Hills\n2\nSea Shore\n", {{"Green Hills ", ""}, {"Sea Shore  ", ""}}},
      {"carriage returns stay", u"1\r\nHills\r\n|\r\nSteps\r\n",
       {{"Hills\r ", "Steps\r  "}}},
      {"byte-order mark", u"\xFEFF" u"1\nHills", {{"Hills ", ""}}},
      {"entry number and words unused", u"7 Forest\nDeep\n9\n", {{"Deep ", ""}, {" ", ""}}},
      {"lines before the first entry", u"Intro\n1\nA\n2\nB", {{"Intro A ", ""}, {"B ", ""}}},
      {"empty lines and two text lines", u"1\nfirst\n\nsecond", {{"first  second ", ""}}},
      {"a second switch line stays text", u"1\nA\n|\nB\n|\nC", {{"A ", "B | C "}}},
      {"Windows-1252 text", u"1\nCaf\u00e9 \u20ac\u0100", {{"Caf\xe9 \x80? ", ""}}},
      {"empty file", u"", {{" ", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<LevelNameEntry> names = Names(c.text);
    ASSERT_EQ(names.size(), c.entries.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i].first, c.entries[i].first);
      EXPECT_EQ(names[i].second, c.entries[i].second);
    }
  }
}

TEST(LevelNamesTest, LongLinesAndMissingEntries) {
  const std::u16string longName(300, u'x');
  CGamePlay g;
  g.ReadLevelNamesText(u"1\n" + longName + u"\n2\nB");
  // Lookup counts from 1 in list order; 0 and numbers past the end give empty strings.
  EXPECT_EQ(g.LevelNameOf(1).first, std::string(300, 'x') + " ");
  EXPECT_EQ(g.LevelNameOf(2).first, "B ");
  EXPECT_TRUE(g.LevelNameOf(3).first.empty());
  EXPECT_TRUE(g.LevelNameOf(0).first.empty());
}

}  // namespace
