// The player list, selection and deletion as the menus use them, the player kept in memory
// where nothing can be saved, and the hi-score rows read from hostile files.
#include <gtest/gtest.h>

#include <map>

#include "profile/common_usr.h"
#include "profile/profile_manager.h"
#include "tests/profile/profile_files_test.h"

namespace {

using namespace profile_test;
using Bytes = std::vector<std::uint8_t>;
using Streams = std::vector<std::pair<std::string, Bytes>>;

class PlayerList : public ::testing::Test {
protected:
  void SetUp() override { folder = ormel_test::MakeTempDir("players"); }
  std::string Usr() const { return folder + "/data.usr"; }
  std::string Hi() const { return folder + "/data.hi"; }
  std::map<std::string, Bytes> UsrStreams() const {
    std::map<std::string, Bytes> byName;
    for (auto& [name, bytes] : ReadStreams(Usr())) byName[name] = bytes;
    return byName;
  }
  std::string folder;
};

TEST_F(PlayerList, NamesComeSortedWithoutRegardToCase) {
  CProfileManager m(folder);
  m.SetCurrentPlayerName(u"bert");
  ASSERT_TRUE(m.CreateProfileStorage());
  for (const char* name : {"Cleo", "anton", "Anna", "ZED", "b"}) ASSERT_TRUE(m.CreatePlayer(name));
  std::vector<std::u16string> names;
  ASSERT_TRUE(m.ListPlayers(&names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Anna", u"anton", u"b", u"bert", u"Cleo", u"ZED"}));
}

// Selecting keeps the settings the player changed, and writes the new name over the old one.
TEST_F(PlayerList, SelectingSavesTheLiveRecordAndOverwritesTheName) {
  CProfileManager m(folder);
  m.SetCurrentPlayerName(u"Bernadette");
  ASSERT_TRUE(m.CreateProfileStorage());
  ASSERT_TRUE(m.CreatePlayer("Al"));
  m.Player().musicVolume = 0.25f;
  const Bytes alBefore = UsrStreams()["Al"];

  ASSERT_TRUE(m.SelectPlayer(u"al"));
  EXPECT_EQ(m.CurrentPlayerName(), u"Al");
  EXPECT_EQ(m.Player().name, "Al");
  EXPECT_EQ(m.Player().musicVolume, 1.0f);
  auto streams = UsrStreams();
  Bytes common = EncodeCommonUsr(u"Bernadette");
  const Bytes al = EncodeCommonUsr(u"Al");
  std::copy(al.begin(), al.end(), common.begin());
  EXPECT_EQ(streams["COMMON.USR"], common);
  EXPECT_EQ(streams["Al"], alBefore);
  CPlayerInfo bernadette;
  ASSERT_TRUE(bernadette.Read(streams["Bernadette"]));
  EXPECT_EQ(bernadette.musicVolume, 0.25f);
  EXPECT_EQ(CProfileManager(folder).CurrentPlayerName(), u"Al");
}

TEST_F(PlayerList, APlayerWhoseRecordIsDamagedIsNotSelected) {
  WriteStreams(Usr(), {{"COMMON.USR", EncodeCommonUsr(u"Anna")}, {"Anna", CPlayerInfo().Write()},
                       {"Bert", Bytes{1, 2, 3}}});
  const Bytes before = FileBytes(Usr());
  CProfileManager m(folder);
  EXPECT_FALSE(m.SelectPlayer(u"Bert"));
  EXPECT_EQ(m.CurrentPlayerName(), u"Anna");
  EXPECT_EQ(FileBytes(Usr()), before);
}

// No save folder: the player plays on in memory; nothing is written, and saving stays off even
// when a player file appears behind the game's back.
TEST_F(PlayerList, APlayerInMemoryIsNeverSaved) {
  CProfileManager m("");
  m.SetCurrentPlayerName(u"Zoe");
  EXPECT_FALSE(m.CreateProfileStorage());
  testing::internal::CaptureStderr();
  m.StartInMemory(u"Zoe");
  m.StartInMemory(u"Zoe");
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "cannot be saved";
  ASSERT_NE(said.find(line), std::string::npos);
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
  EXPECT_TRUE(m.InMemory());
  EXPECT_EQ(m.Player().name, "Zoe");
  EXPECT_FALSE(m.SaveProfile());

  CProfileManager here(folder);
  here.SetCurrentPlayerName(u"Anna");
  ASSERT_TRUE(here.CreateProfileStorage());
  here.StartInMemory(u"Zoe");
  const Bytes before = FileBytes(Usr());
  here.Player().coins = 40;
  EXPECT_FALSE(here.SaveProfile());
  EXPECT_EQ(FileBytes(Usr()), before);
  // Selecting a stored player ends it.
  ASSERT_TRUE(here.SelectPlayer(u"Anna"));
  EXPECT_FALSE(here.InMemory());
  EXPECT_EQ(UsrStreams()["Anna"], CPlayerInfo().Write());
}

// Hostile data.hi: each bad stream is skipped, a storage ends the reading, and the file itself is
// neither moved nor changed by reading it.
TEST_F(PlayerList, HiScoreRowsOfHostileFiles) {
  Bytes longName = HiScoreRecord{"Anna", 5, 0, 1, 1}.Encode();
  longName[20] = 200;
  CompoundTreeNode root = CompoundTreeNode::Storage("");
  root.children.push_back(CompoundTreeNode::Stream("Al", HiScoreRecord{"Al", 700, 1, 2, 3}.Encode()));
  root.children.push_back(CompoundTreeNode::Stream("Bo", longName));
  root.children.push_back(CompoundTreeNode::Stream("Cy", Bytes(10, 7)));
  CompoundTreeNode box = CompoundTreeNode::Storage("Dora");
  box.children.push_back(CompoundTreeNode::Stream("x", HiScoreRecord{"x", 1, 0, 1, 1}.Encode()));
  root.children.push_back(box);
  root.children.push_back(CompoundTreeNode::Stream("Eleonora", HiScoreRecord{"Eleonora", 9, 0, 1, 1}.Encode()));
  std::string error;
  ASSERT_TRUE(WriteCompoundFile(Hi(), root, &error)) << error;
  const Bytes before = FileBytes(Hi());

  CProfileManager m(folder);
  testing::internal::CaptureStderr();
  const std::vector<HiScoreRecord> rows = m.ReadHiScores();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rows, (std::vector<HiScoreRecord>{{"Al", 700, 1, 2, 3}}));
  EXPECT_NE(said.find("\"Bo\""), std::string::npos) << said;
  EXPECT_NE(said.find("\"Cy\""), std::string::npos) << said;
  EXPECT_NE(said.find("folder"), std::string::npos) << said;
  EXPECT_EQ(FileBytes(Hi()), before);
  EXPECT_FALSE(Exists(Hi() + ".damaged"));

  // Clearing empties it whole, the storage too.
  ASSERT_TRUE(m.ClearHiScores());
  EXPECT_TRUE(ReadStreams(Hi()).empty());
  EXPECT_FALSE(Exists(Hi() + ".damaged"));
}

// A save into a data.hi with a storage keeps what reading shows: the rows before the storage,
// byte for byte, and the new row; the file is replaced, not moved aside.
TEST_F(PlayerList, HiScoreSaveKeepsTheRowsBeforeAStorage) {
  const Bytes al = HiScoreRecord{"Al", 700, 1, 2, 3}.Encode(), bo = HiScoreRecord{"Bo", 90, 0, 1, 1}.Encode();
  CompoundTreeNode root = CompoundTreeNode::Storage("");
  root.children.push_back(CompoundTreeNode::Stream("Al", al));
  root.children.push_back(CompoundTreeNode::Stream("Bo", bo));
  CompoundTreeNode box = CompoundTreeNode::Storage("Dora");
  box.children.push_back(CompoundTreeNode::Stream("x", HiScoreRecord{"x", 1, 0, 1, 1}.Encode()));
  root.children.push_back(box);
  root.children.push_back(CompoundTreeNode::Stream("Eleonora", HiScoreRecord{"Eleonora", 9, 0, 1, 1}.Encode()));
  std::string error;
  ASSERT_TRUE(WriteCompoundFile(Hi(), root, &error)) << error;

  CProfileManager m(folder);
  CPlayerInfo p;
  p.name = "Cleo";
  p.score.Reset(300.0f);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(m.SaveHiScore(p));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("folder"), std::string::npos) << said;
  EXPECT_FALSE(Exists(Hi() + ".damaged"));
  const auto streams = ReadStreams(Hi());
  ASSERT_EQ(streams.size(), 3u) << "no storage, nothing after it";
  EXPECT_EQ(streams[0], (std::pair<std::string, Bytes>{"Al", al}));
  EXPECT_EQ(streams[1], (std::pair<std::string, Bytes>{"Bo", bo}));
  EXPECT_EQ(streams[2].first, "Cleo");
  EXPECT_EQ(m.ReadHiScores(), (std::vector<HiScoreRecord>{{"Al", 700, 1, 2, 3}, {"Bo", 90, 0, 1, 1}, {"Cleo", 300, 0, 1, 1}}));
}

}  // namespace
