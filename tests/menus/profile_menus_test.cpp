// The player list, the name entry and the hi-score table over real player files: what each
// click does to the list and to data.usr (which an independent reader must still list, every
// other stream unchanged), and what the table shows of data.hi.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "data/text_codec.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/hiscore/hi_score.h"
#include "menus/profiles/enter_name_menu.h"
#include "menus/profiles/profile_flow.h"
#include "menus/profiles/select_name_menu.h"
#include "platform/user_folder.h"
#include "profile/common_usr.h"
#include "tests/menus/menu_scene.h"
#include "tests/profile/profile_files_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using StreamMap = std::map<std::string, Bytes>;

// The order is alphabetical once upper and lower case are treated alike, so index and list
// position agree: Fritz is row 5 and gus, the last, is row 6. The scrolling and deleting tests
// count on these positions.
const char* const kSeven[] = {"anna", "Bert", "cleo", "Dora", "emil", "Fritz", "gus"};

// The streams as libgsf's own tool lists them ("f <size> <name>" lines), empty without gsf.
std::map<std::string, std::string> GsfListing(const std::string& path)
{
    std::map<std::string, std::string> sizes;
    std::string out;
    // The fixed locale keeps the listing independent of the machine's language settings, and error
    // output is dropped so that it can't be mistaken for a listing line.
    if (FILE* p = popen(("LC_ALL=C.UTF-8 gsf list '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        // fread gives 0 at the end of the output, which ends the loop. The buffer has no
        // terminating zero, so the count must go along to append.
        while (size_t n = fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        pclose(p);
    }
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind, size, name;
        // Lines that lack one of the three fields or are of another kind than "f" are passed over.
        // Reading with >> ends a name at the first blank, so the stream names compared here must
        // be free of blanks.
        if (fields >> kind >> size >> name && kind == "f")
            sizes[name] = size;
    }
    return sizes;
}

// The shell's exit code is 0 when it finds the tool. Where the tool is absent the cross-check is
// left out, and the tests still run on the project's own reader.
bool HaveGsf()
{
    return std::system("command -v gsf >/dev/null 2>&1") == 0;
}

class ProfileMenus : public MenuScene {
protected:
    // GoogleTest makes a new fixture object for each test, so each one starts with no player file,
    // no hi-score file and no current name. Removing a file that isn't there merely fails, and
    // that result is ignored on purpose.
    ProfileMenus()
    {
        profiles = GetProfileManager();
        std::remove(profiles->PlayerFilePath().c_str());
        std::remove(profiles->HiScoreFilePath().c_str());
        profiles->SetCurrentPlayerName(u"");
    }

    // data.usr of these players; the current one is the last (so the first row may go), or a
    // player who has no stream when there are none.
    void WritePlayers(std::vector<std::string> names)
    {
        // A failed ASSERT returns from this helper and not from the calling test, which runs on
        // with the failure recorded.
        ASSERT_FALSE(EnsureUserFolder().empty());
        std::vector<std::pair<std::string, Bytes>> streams;
        const std::u16string current = names.empty() ? u"Ghost" : ToWideString(names.back());
        // The current player's name has its own stream, apart from the players' records. For
        // {"Bo", "Al"} it holds "Al", the last name given, whatever order the list shows later.
        streams.emplace_back("COMMON.USR", EncodeCommonUsr(current));
        for (const std::string& name : names) {
            CPlayerInfo record;
            // The coins equal the length of the name, so a test can tell that a record really came
            // from its stream: "anna" must load with 4 coins, "P1000" with 5.
            record.coins = static_cast<int>(name.size());
            streams.emplace_back(name, record.Write());
        }
        profile_test::WriteStreams(profiles->PlayerFilePath(), streams);
        // With players in the file the manager loads the current one from it. With none there is
        // no record to load, so the name is set directly and stays without a stream.
        if (!names.empty())
            ASSERT_TRUE(profiles->LoadCurrentPlayer());
        else
            profiles->SetCurrentPlayerName(current);
    }
    // A map orders the streams by name, so two readings compare equal even if the file's directory
    // lists them in another order.
    StreamMap Streams() const
    {
        StreamMap byName;
        for (auto& [name, bytes] : profile_test::ReadStreams(profiles->PlayerFilePath()))
            byName[name] = bytes;
        return byName;
    }
    // The file is whole (gsf lists what we read) and only the named streams changed.
    void ExpectOnlyChanged(const StreamMap& before, std::initializer_list<const char*> changed)
    {
        const StreamMap after = Streams();
        if (HaveGsf()) {
            std::map<std::string, std::string> ours;
            // The sizes become text because the listing gives them as text; the two maps can then
            // be compared whole, which covers missing, extra and wrongly sized streams in one
            // check.
            for (const auto& [name, bytes] : after)
                ours[name] = std::to_string(bytes.size());
            EXPECT_EQ(GsfListing(profiles->PlayerFilePath()), ours);
        }
        for (const auto& [name, bytes] : before) {
            bool expected = false;
            // The names listed by the caller may change but needn't. The comparison is by text,
            // since a std::string stands on the left, not by pointer.
            for (const char* c : changed)
                expected = expected || name == c;
            if (!expected && after.count(name)) {
                EXPECT_EQ(after.at(name), bytes) << name;
            }
        }
    }

    // The check is an EXPECT because ASSERT can't be used in a function that returns a value. The
    // steps after Show() let the menu settle before a test reads its rows and buttons.
    CSelectNameMenu* ShowList()
    {
        auto* menu = dynamic_cast<CSelectNameMenu*>(scene.CreateObject(16, kTypeSelectNameMenu));
        EXPECT_TRUE(menu);
        menu->Show();
        Steps(20);
        return menu;
    }
    // Builds the message a button would send, with no mouse involved. A test can so deliver a
    // click from a disabled button too and see how the handler itself answers.
    static MessageRecord ClickOf(CItemMenu* item)
    {
        MessageRecord record;
        record.hasEvent = 1;
        record.ownerId = 1;
        record.eventCode = CItemMenu::kClick;
        // The handler can tell the buttons apart by this id, which has to come from the item
        // itself; the sender pointer goes along with it.
        record.senderId = item->argument;
        record.sender = item;
        return record;
    }
    // Hands the click straight to the handler, then runs one step, after which the row texts and
    // the arrows' enabled flags can be checked. The returned action is what the caller still has
    // to do: kConfirmDelete, for example, means that a question must come first and nothing is
    // deleted yet.
    SelectionAction Press(CSelectNameMenu* menu, const ObjectHandle<CItemMenu>& button)
    {
        const SelectionAction action = SelectionClick(*menu, ClickOf(button.Get()));
        Step();
        return action;
    }
    // Unlike Press(), this goes through the mouse input, so the position decides what is hit. The
    // pointer is placed first and the click is then seen by the single step that follows.
    void ClickAt(int x, int y)
    {
        Mouse(x, y, false);
        frame.leftClick = 1;
        Step();
    }
    // Gives the texts as drawn, from the top row down. They depend on firstRow, so they differ
    // from menu->names once the list is scrolled.
    static std::vector<std::string> RowTexts(const CSelectNameMenu* menu)
    {
        std::vector<std::string> texts;
        for (const ObjectHandle<CFont>& row : menu->rows)
            texts.push_back(row->GetText());
        return texts;
    }

    CProfileManager* profiles = nullptr;
};

std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    // The numbers start at 1000 so that they have four digits throughout. Sorting as text then
    // equals counting order, P1000 to P1119 for 120 players, whereas P10 would come before P2.
    for (int i = 0; i < count; ++i)
        names.push_back(count == 7 ? kSeven[i] : "P" + std::to_string(1000 + i));
    return names;
}

// The list's rows, arrows and four buttons on files of 0, 1, 7 and 120 players.
TEST_F(ProfileMenus, TheFourButtonsOnListsOfEverySize)
{
    // The counts stand for no player, the current player alone, two names more than the five
    // visible rows, and a file far longer than the box.
    for (int count : {0, 1, 7, 120}) {
        SCOPED_TRACE(count);
        WritePlayers(Names(count));
        CSelectNameMenu* menu = ShowList();
        ASSERT_EQ(menu->names.size(), static_cast<size_t>(count));
        std::vector<std::string> rows;
        // The list draws five rows, and those without a player hold a single blank. With one
        // player the expected texts are "P1000" and four blanks.
        for (int i = 0; i < 5; ++i)
            rows.push_back(i < count ? ToNarrowString(menu->names[static_cast<size_t>(i)]) : " ");
        EXPECT_EQ(RowTexts(menu), rows);
        EXPECT_EQ(menu->upArrow->enabled, 0);
        EXPECT_EQ(menu->downArrow->enabled, count > 5 ? 1 : 0);
        // The first row is selected at the start while WritePlayers() made the last name current.
        // From two players on these differ and the row may be deleted; with one they are the same.
        EXPECT_EQ(menu->deleteButton->enabled, count > 1 ? 1 : 0) << "the only player is the current one";
        EXPECT_EQ(menu->rows[0]->highlight, count > 0 ? 1 : 0);

        StreamMap before = Streams();
        const bool any = count > 0;
        // The button asks for the question and does no deleting, which the unchanged streams two
        // lines further down confirm.
        EXPECT_EQ(Press(menu, menu->deleteButton), count > 1 ? SelectionAction::kConfirmDelete : SelectionAction::kNone);
        // With an empty list there is nobody to go on playing as, so neither CANCEL nor SELECT may
        // close the menu.
        EXPECT_EQ(Press(menu, menu->cancelButton), any ? SelectionAction::kClose : SelectionAction::kNoProfile);
        EXPECT_EQ(Streams(), before) << "CANCEL creates nobody";
        const std::u16string first = any ? menu->names[0] : u"";
        EXPECT_EQ(Press(menu, menu->selectButton), any ? SelectionAction::kClose : SelectionAction::kNoProfile);
        if (any) {
            EXPECT_EQ(profiles->CurrentPlayerName(), first);
            // The name alone could have been switched without loading anything; coins equal to the
            // name's length show that this player's record was read as well.
            EXPECT_EQ(GetPlayerInfo()->coins, static_cast<int>(first.size()));
        }
        // Selecting may rewrite the name stream, and the player who was current until now may be
        // saved again; the records of the others must keep their bytes.
        ExpectOnlyChanged(before, {"COMMON.USR", count > 0 ? Names(count).back().c_str() : ""});

        before = Streams();
        menu->nameField->Caption().SetRawText("Zed");
        EXPECT_EQ(Press(menu, menu->createButton), SelectionAction::kNone);
        ASSERT_EQ(menu->names.size(), static_cast<size_t>(count + 1));
        // The selection is on the first row after a creation, even where "Zed" sorts behind the
        // other names.
        EXPECT_EQ(menu->selected, 0);
        EXPECT_TRUE(Streams().count("Zed"));
        ExpectOnlyChanged(before, {"Zed"});
        // The field still holds "Zed", so the second press meets the existing player and must
        // leave the list at its length.
        EXPECT_EQ(Press(menu, menu->createButton), SelectionAction::kNameTaken);
        EXPECT_EQ(menu->names.size(), static_cast<size_t>(count + 1));
        // The next round builds another menu in the same scene. This one and its children are
        // taken out first, and the step lets that happen.
        menu->Kill();
        menu->KillChildren();
        Step();
    }
}

// Rows are (y - 280) / 27 strictly inside the box; a click below the last name changes nothing.
TEST_F(ProfileMenus, ARowClickSelectsByItsHeight)
{
    struct Case {
        int players, firstRow, x, y, selected;
    };
    // Traced by the rule: y 306 gives 26 / 27 = 0, y 307 gives 27 / 27 = 1 and y 403 gives 123 /
    // 27 = 4. Scrolled by two rows, y 403 is 2 + 4 = 6. With two players y 340 gives row 2, which
    // has no name. The pairs 280/281, 403/404, 78/79 and 269/270 lie on both sides of the box's
    // edges.
    const Case cases[] = {
        {7, 0, 100, 280, 3}, {7, 0, 100, 281, 0}, {7, 0, 100, 306, 0}, {7, 0, 100, 307, 1},
        {7, 0, 100, 403, 4}, {7, 0, 100, 404, 3}, {7, 0, 78, 300, 3},  {7, 0, 270, 300, 3},
        {7, 0, 79, 300, 0},  {7, 0, 269, 300, 0}, {7, 2, 100, 281, 2}, {7, 2, 100, 403, 6},
        {2, 0, 100, 340, 3}, {2, 0, 100, 310, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, first row " << c.firstRow << ", (" << c.x << ", " << c.y << ")");
        WritePlayers(Names(c.players));
        CSelectNameMenu* menu = ShowList();
        menu->firstRow = c.firstRow;
        // No valid click in the table leads to row 3, so finding 3 afterwards means the click was
        // ignored.
        menu->selected = 3;
        ClickAt(c.x, c.y);
        EXPECT_EQ(menu->selected, c.selected);
        menu->Kill();
        menu->KillChildren();
        Step();
    }
}

TEST_F(ProfileMenus, RowsDoNotMoveUnderAMessageDialog)
{
    WritePlayers(Names(7));
    CSelectNameMenu* menu = ShowList();
    // Stands for an open message dialog: with its items disabled the menu has to ignore row clicks
    // and leave both arrows off, although seven names would allow scrolling down.
    menu->DisableItems();
    ClickAt(100, 340);
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(menu->upArrow->enabled, 0);
    EXPECT_EQ(menu->downArrow->enabled, 0);
    menu->EnableItems();
    Step();
    // Enabling the items must not leave the upper arrow live, since the list is at its top; the
    // step after it gives the list the chance to set the arrow again.
    EXPECT_EQ(menu->upArrow->enabled, 0) << "the list decides again";
    ClickAt(100, 340);
    EXPECT_EQ(menu->selected, 2);
}

TEST_F(ProfileMenus, TheArrowsScrollSevenNames)
{
    WritePlayers(Names(7));
    CSelectNameMenu* menu = ShowList();
    // Five of seven names are visible, so firstRow runs from 0 to 2. Scrolling down is possible
    // from 0 and 1, scrolling up from 1 and 2.
    const int down[] = {1, 1, 0};
    const int up[] = {0, 1, 1};
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        EXPECT_EQ(menu->firstRow, first);
        EXPECT_EQ(menu->downArrow->enabled, down[first]);
        EXPECT_EQ(menu->upArrow->enabled, up[first]);
        EXPECT_EQ(RowTexts(menu)[0], ToNarrowString(menu->names[static_cast<size_t>(first)]));
        // The third pass presses the arrow when it is already disabled, which the check after the
        // loop relies on.
        Press(menu, menu->downArrow);
    }
    EXPECT_EQ(menu->firstRow, 2) << "no scrolling past the last name";
    Press(menu, menu->upArrow);
    EXPECT_EQ(menu->firstRow, 1);
}

// The current player's row has no DELETE; another player goes with YES, stays with NO.
TEST_F(ProfileMenus, DeletingAskedAndAnswered)
{
    WritePlayers(Names(7));  // "gus" is the current player
    CSelectNameMenu* menu = ShowList();
    ClickAt(100, 281 + 27 * 4);
    Press(menu, menu->downArrow);
    Press(menu, menu->downArrow);
    // With the list scrolled by two, the height 389 gives (389 - 280) / 27 = 4, so the selection
    // is 2 + 4 = 6. The same click before the scrolling meant row 4.
    ClickAt(100, 281 + 27 * 4);
    ASSERT_EQ(menu->names[static_cast<size_t>(menu->selected)], u"gus");
    EXPECT_EQ(menu->deleteButton->enabled, 0);
    // The message arrives although the button is disabled, so the refusal must come from the
    // handler. The next line asks the menu directly, which has to refuse too.
    EXPECT_EQ(SelectionClick(*menu, ClickOf(menu->deleteButton.Get())), SelectionAction::kNone);
    EXPECT_FALSE(menu->DeleteSelectedPlayer());
    EXPECT_TRUE(Streams().count("gus"));

    ClickAt(100, 281 + 27 * 3);  // Fritz
    ASSERT_EQ(Press(menu, menu->deleteButton), SelectionAction::kConfirmDelete);
    menu->DisableItems();
    StreamMap before = Streams();
    // Answering NO gives the menu its buttons back and touches neither the file nor the list.
    AnswerDeleteQuestion(*menu, false);
    Step();
    EXPECT_EQ(Streams(), before);
    EXPECT_EQ(menu->names.size(), 7u);
    EXPECT_EQ(menu->cancelButton->enabled, 1);

    menu->DisableItems();
    AnswerDeleteQuestion(*menu, true);
    Step();
    EXPECT_FALSE(Streams().count("Fritz"));
    ExpectOnlyChanged(before, {"Fritz"});
    EXPECT_EQ(menu->names.size(), 6u);
    // The selected index stays 5. With Fritz gone, that place now belongs to gus.
    EXPECT_EQ(menu->names[static_cast<size_t>(menu->selected)], u"gus") << "the row below moves up";
    // Six names in five rows allow a first row of 1 at most, so the 2 from before is brought down;
    // otherwise the last row would be blank.
    EXPECT_EQ(menu->firstRow, 1) << "the rows stay full";
    EXPECT_EQ(RowTexts(menu)[4], "gus");
}

TEST_F(ProfileMenus, DeletingTheLastRowSelectsTheOneAbove)
{
    WritePlayers({"Bo", "Al"});  // Al is current, Bo is the last row
    CSelectNameMenu* menu = ShowList();
    ClickAt(100, 281 + 27);
    ASSERT_EQ(menu->names[static_cast<size_t>(menu->selected)], u"Bo");
    // Index 1 no longer exists once Bo is gone, so the selection has to drop to 0 to stay inside
    // the list.
    ASSERT_TRUE(menu->DeleteSelectedPlayer());
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(menu->names, std::vector<std::u16string>{u"Al"});
}

// The first player's name: nothing for an empty text; "Anna" gives the stored bytes.
TEST_F(ProfileMenus, TheNameEntryCreatesTheFirstPlayer)
{
    auto* entry = dynamic_cast<CEnterNameMenu*>(scene.CreateObject(16, kTypeEnterNameMenu));
    ASSERT_TRUE(entry);
    entry->Show();
    Step();
    EXPECT_EQ(entry->GetText(), "PLAYER1");
    EXPECT_EQ(entry->nameField->active, 1) << "ready for typing";
    // An empty name must leave no trace: no file may be made, or the next, valid entry would find
    // one and not be saved.
    EXPECT_EQ(AcceptEnteredName(""), NameEntryResult::kIgnored);
    EXPECT_FALSE(profiles->HasPlayerFile());
    EXPECT_EQ(AcceptEnteredName("Anna"), NameEntryResult::kSaved);
    // The stream is a four-byte count with the low byte first, then two bytes per character and a
    // two-byte zero. The count of 4 leaves the closing zero out.
    EXPECT_EQ(Streams()["COMMON.USR"], (Bytes{4, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0, 'a', 0, 0, 0}));
    // The stored bytes equal those of a fresh record, so the name isn't among them; the stream's
    // own name carries it.
    EXPECT_EQ(Streams()["Anna"], CPlayerInfo().Write());
    EXPECT_EQ(GetPlayerInfo()->name, "Anna");
    // A second OK (the file exists now) cannot make the file again: the player plays unsaved.
    EXPECT_EQ(AcceptEnteredName("Bert"), NameEntryResult::kInMemory);
    EXPECT_EQ(GetPlayerInfo()->name, "Bert");
    EXPECT_EQ(Streams().count("Bert"), 0u);
}

class HiScoreTable : public ProfileMenus {
protected:
    void Store(const std::vector<HiScoreRecord>& rows)
    {
        std::vector<std::pair<std::string, Bytes>> streams;
        for (const HiScoreRecord& row : rows)
            streams.emplace_back(row.name, row.Encode());
        ASSERT_FALSE(EnsureUserFolder().empty());
        profile_test::WriteStreams(profiles->HiScoreFilePath(), streams);
    }
    CHiScore* ShowTable()
    {
        auto* table = dynamic_cast<CHiScore*>(scene.CreateObject(16, kTypeHiScore));
        EXPECT_TRUE(table);
        table->Show();
        Step();
        return table;
    }
    // An empty label handle is shown as "-", which can't be confused with a label that has an
    // empty text. The player's own line has no rank label and relies on this.
    static std::vector<std::string> Row(const CHiScore::RowLabels& r)
    {
        auto text = [](const ObjectHandle<CFont>& f) { return f ? f->GetText() : std::string("-"); };
        return {text(r.rank), text(r.name), text(r.score), text(r.stageLevel), text(r.difficulty)};
    }
};

TEST_F(HiScoreTable, WithoutAFileTheTenBuiltInRows)
{
    CHiScore* table = ShowTable();
    EXPECT_EQ(Row(table->rows[0]), (std::vector<std::string>{"1", "SPIELER10", "1000000", "10-1", "EASY"}));
    EXPECT_EQ(Row(table->rows[9]), (std::vector<std::string>{"10", "SPIELER1", "1000", "1-1", "EASY"}));
    for (const CHiScore::RowLabels& r : table->rows)
        EXPECT_EQ(r.name->highlight, 0);
}

// Ties keep the built-in row first; the stored row shows only when it beats the tenth.
TEST_F(HiScoreTable, TiesAndDifficulties)
{
    struct Case {
        HiScoreRecord row;
        std::vector<std::string> tenth;
    };
    // The record's numbers are score, difficulty, stage and level: {1500, 1, 4, 7} shows as
    // "1500", "4-7" and "NORMAL". A difficulty outside 0 to 2 leaves its text empty, but the row
    // still counts.
    const Case cases[] = {
        {{"Tie", 1000, 0, 2, 3}, {"10", "SPIELER1", "1000", "1-1", "EASY"}},
        {{"Beat", 1001, 0, 2, 3}, {"10", "Beat", "1001", "2-3", "EASY"}},
        {{"Norm", 1500, 1, 4, 7}, {"10", "Norm", "1500", "4-7", "NORMAL"}},
        {{"Hard", 1500, 2, 4, 7}, {"10", "Hard", "1500", "4-7", "HARD"}},
        {{"Odd", 1500, 5, 4, 7}, {"10", "Odd", "1500", "4-7", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name);
        Store({c.row});
        CHiScore* table = ShowTable();
        EXPECT_EQ(Row(table->rows[9]), c.tenth);
        // The table keeps the ten built-in rows and the stored one, though ten are displayed; the
        // row that misses the top ten stays as the eleventh entry.
        EXPECT_EQ(table->table.size(), 11u);
        table->Kill();
        table->KillChildren();
        Step();
    }
}

TEST_F(HiScoreTable, ThePlayersOwnResultStandsOutUntilTheScoreMoves)
{
    Store({{"Anna", 25000, 1, 3, 2}, {"Bert", 25000, 0, 1, 1}});
    GetPlayerInfo()->name = "Anna";
    GetPlayerInfo()->score.Reset(25000.0f);
    // The level differs on purpose from the stored row's 3-2. It shows that the own line comes
    // from the live record and that the highlight doesn't require equal levels.
    GetPlayerInfo()->levelKey = {3, 4, 0};
    GetPlayerInfo()->difficulty = 1;
    CHiScore* table = ShowTable();
    // 1000000 .. 50000, then the two stored rows of 25000 and the built-in 20000.
    EXPECT_EQ(Row(table->rows[5]), (std::vector<std::string>{"6", "Anna", "25000", "3-2", "NORMAL"}));
    EXPECT_EQ(table->rows[5].name->highlight, 1);
    EXPECT_EQ(table->rows[5].rank->highlight, 1);
    // Bert has the same score, so the score alone must not be enough for the highlight.
    EXPECT_EQ(table->rows[6].name->highlight, 0) << "Bert";
    EXPECT_EQ(Row(table->own), (std::vector<std::string>{"-", "Anna", "25000", "3-4", "NORMAL"}));
    EXPECT_EQ(table->own.score->highlight, 1);

    // The name still matches the stored row, but the score no longer does, and the highlight goes
    // once the table is built again.
    GetPlayerInfo()->score.Reset(0.0f);
    table->BuildTable();
    EXPECT_EQ(table->rows[5].name->highlight, 0);
}

// CLEAR: the stored rows go; the built-in names come back with a blank, the own line stays.
TEST_F(HiScoreTable, ClearLeavesTheBuiltInRows)
{
    // The score lies above the built-in 1000000, so the stored row leads the table and its
    // disappearance is easy to see.
    Store({{"Anna", 3000000, 2, 9, 9}});
    GetPlayerInfo()->name = "Anna";
    CHiScore* table = ShowTable();
    EXPECT_EQ(table->rows[0].name->GetText(), "Anna");
    const std::vector<std::string> own = Row(table->own);
    ASSERT_TRUE(profiles->ClearHiScores());
    table->BuildTable();
    EXPECT_EQ(Row(table->rows[0]), (std::vector<std::string>{"1", "SPIELER 10", "1000000", "10-1", "EASY"}));
    EXPECT_EQ(Row(table->rows[9])[1], "SPIELER 1");
    EXPECT_EQ(Row(table->own), own);
    EXPECT_TRUE(profile_test::ReadStreams(profiles->HiScoreFilePath()).empty());
}

// A name length word of 200, a 10-byte stream and a storage: the good row before them shows.
TEST_F(HiScoreTable, HostileRecordsAreLeftOut)
{
    // This record and the one inside the storage have scores above the good row's 2000000. If
    // either were accepted it would take the first rank, and the check of that row would fail.
    Bytes longName = HiScoreRecord{"Evil", 9000000, 0, 1, 1}.Encode();
    longName[20] = 200;
    CompoundTreeNode root = CompoundTreeNode::Storage("");
    root.children.push_back(CompoundTreeNode::Stream("Al", HiScoreRecord{"Al", 2000000, 1, 2, 3}.Encode()));
    root.children.push_back(CompoundTreeNode::Stream("Ev", longName));
    root.children.push_back(CompoundTreeNode::Stream("Sh", Bytes(10, 0x7f)));
    CompoundTreeNode box = CompoundTreeNode::Storage("Box");
    // The record itself is well formed; it has to be left out because it lies one storage deeper
    // than the rows of the table.
    box.children.push_back(CompoundTreeNode::Stream("In", HiScoreRecord{"In", 8000000, 0, 1, 1}.Encode()));
    root.children.push_back(box);
    // Makes sure that the user folder exists; the file written here is then replaced by the tree
    // built above.
    Store({});
    std::string error;
    ASSERT_TRUE(WriteCompoundFile(profiles->HiScoreFilePath(), root, &error)) << error;
    CHiScore* table = ShowTable();
    EXPECT_EQ(Row(table->rows[0]), (std::vector<std::string>{"1", "Al", "2000000", "2-3", "NORMAL"}));
    EXPECT_EQ(Row(table->rows[1])[1], "SPIELER10");
    EXPECT_EQ(table->table.size(), 11u);
}

}  // namespace
