/*
 * Shows the best results, built-in rows mixed with stored ones, and the current player's own
 * result on a line beneath them. FillTable rebuilds and sorts the table, ShowRows writes its first
 * rows into the labels, and TextsOf turns each record into strings on the way. Show has to come
 * first because it creates the labels; BuildTable afterwards refills the same labels without
 * making new ones.
 */
#include "menus/hiscore/hi_score.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// FillTable indexes this by row, so it needs at least kShownRows values. They rise with the row
// number and the sort turns them round: without stored results the row with 1000000 is on top.
constexpr std::int32_t kBuiltInScores[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};

void SetLabel(const ObjectHandle<CFont>& label, const std::string& text, bool highlight)
{
    // A label that was never made is passed over, which is how the player's own line does without
    // a rank.
    if (CFont* font = label.Get()) {
        font->SetText(text);
        font->SetHighlight(highlight ? 1 : 0);
    }
}

void SetRow(const CHiScore::RowLabels& labels, const CHiScore::RowTexts& texts, bool highlight)
{
    SetLabel(labels.rank, texts.rank, highlight);
    SetLabel(labels.name, texts.name, highlight);
    SetLabel(labels.score, texts.score, highlight);
    SetLabel(labels.stageLevel, texts.stageLevel, highlight);
    SetLabel(labels.difficulty, texts.difficulty, highlight);
}

bool IsPlayersResult(const HiScoreRecord& row, const CPlayerInfo& player)
{
    // Both name and score must agree. The stored whole number is converted for the comparison
    // because the player's score is a float; two rows with the same name and score are both
    // highlighted.
    return row.name == player.name && static_cast<float>(row.score) == player.score.value;
}

}  // namespace

std::string CHiScore::DifficultyText(std::uint32_t difficulty)
{
    switch (difficulty) {
    case 0: return "EASY";
    case 1: return "NORMAL";
    case 2: return "HARD";
    // An unknown difficulty leaves its column empty.
    default: return "";
    }
}

CHiScore::RowTexts CHiScore::TextsOf(const HiScoreRecord& row, int rank)
{
    RowTexts texts;
    // Rank 0 means no rank and gives an empty text; the player's own line uses it.
    texts.rank = rank > 0 ? std::to_string(rank) : std::string();
    texts.name = row.name;
    texts.score = std::to_string(row.score);
    texts.stageLevel = std::to_string(row.world) + "-" + std::to_string(row.level);
    texts.difficulty = DifficultyText(row.difficulty);
    return texts;
}

CItemMenu* CHiScore::MakeButton(int32_t id, float x, const char* caption, float captionDx)
{
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, id, &children));
    if (item)
        item->Create("Graphics\\bn_normal.tga", 113.0f, 29.0f, x, 533.0f, caption, captionDx, 6.0f + CItemMenu::kCaptionDrop, 0, 0);
    return item;
}

void CHiScore::Load()
{
    const std::vector<HiScoreRecord> stored = GetProfileManager()->ReadHiScores();
    // Appends without clearing, so a call outside FillTable would add the stored rows a second
    // time.
    table.insert(table.end(), stored.begin(), stored.end());
}

void CHiScore::FillTable(bool blankInNames)
{
    table.clear();
    for (int i = 0; i < kShownRows; ++i) {
        HiScoreRecord row;
        // The flag only decides on the blank: "SPIELER1" when Show fills the table, "SPIELER 1"
        // when BuildTable does.
        row.name = (blankInNames ? "SPIELER " : "SPIELER") + std::to_string(i + 1);
        row.score = kBuiltInScores[i];
        row.world = i + 1;
        row.level = 1;
        table.push_back(row);
    }
    // Has to run after the built-in rows are in and before the sort, which relies on that order
    // for ties: a stored 5000 stands below the built-in 5000.
    Load();
    // Equal scores keep their order: the built-in rows first, then the stored ones.
    std::stable_sort(table.begin(), table.end(),
                     [](const HiScoreRecord& a, const HiScoreRecord& b) { return a.score > b.score; });
}

void CHiScore::ShowRows()
{
    const CPlayerInfo& player = *GetPlayerInfo();
    for (int r = 0; r < kShownRows; ++r) {
        const size_t index = static_cast<size_t>(r);
        // Fewer than ten rows cannot happen (ten are built in); keep the labels blank if so.
        const HiScoreRecord row = index < table.size() ? table[index] : HiScoreRecord{};
        RowTexts texts = index < table.size() ? TextsOf(row, r + 1) : RowTexts{};
        // The highlight is written for each row, on or off, so a refresh also clears it from a row
        // that no longer holds the player's result.
        SetRow(rows[index], texts, index < table.size() && IsPlayersResult(row, player));
    }
}

bool CHiScore::Show()
{
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPicture, 788.0f, 572.0f, 0);
    Open();
    effectName = kEffect;
    FillTable(false);
    for (int r = 0; r < kShownRows; ++r) {
        const float y = kFirstRowY + kRowStep * static_cast<float>(r);
        RowLabels& labels = rows[static_cast<size_t>(r)];
        labels.rank = MakeHandle(MakeChildFont(kRankX, y));
        labels.name = MakeHandle(MakeChildFont(kNameX, y));
        labels.score = MakeHandle(MakeChildFont(kScoreX, y));
        labels.difficulty = MakeHandle(MakeChildFont(kDifficultyX, y));
        labels.stageLevel = MakeHandle(MakeChildFont(kStageX, y));
    }
    ShowRows();

    okButton = MakeHandle(MakeButton(kButtonHiScoreOk, 559.0f, "OK", 39.0f));
    // The column titles are painted on the panel: the header labels show the empty text.
    const float headerX[] = {kRankX, kNameX, kScoreX, 610.0f, 530.0f};
    // headerX needs an x for each header, as it is indexed by the same counter.
    for (size_t i = 0; i < headers.size(); ++i) {
        headers[i] = MakeHandle(MakeChildFont(headerX[i], kHeaderY));
        SetLabel(headers[i], "", true);
    }
    const CPlayerInfo& player = *GetPlayerInfo();
    HiScoreRecord mine;
    mine.name = player.name;
    // The cast drops the fraction: 1234.9 is shown as 1234.
    mine.score = static_cast<std::int32_t>(player.score.value);
    mine.difficulty = player.difficulty;
    mine.world = player.levelKey.world;
    mine.level = player.levelKey.level;
    // The own line gets four labels and no rank label. It is filled here once; ShowRows, and with
    // it BuildTable, leaves it alone.
    own.name = MakeHandle(MakeChildFont(kNameX, kOwnLineY));
    own.score = MakeHandle(MakeChildFont(kScoreX, kOwnLineY));
    own.difficulty = MakeHandle(MakeChildFont(kDifficultyX, kOwnLineY));
    own.stageLevel = MakeHandle(MakeChildFont(kStageX, kOwnLineY));
    SetRow(own, TextsOf(mine, 0), true);
    clearButton = MakeHandle(MakeButton(kButtonHiScoreClear, 130.0f, "CLEAR", -1.0f));

    ApplyAlpha();
    sourceX = 0.0f;
    sourceY = 0.0f;
    state = 0;
    return true;
}

bool CHiScore::BuildTable()
{
    // Rebuilds from the stored results as they are now, so results saved or removed since Show are
    // taken into account.
    FillTable(true);
    ShowRows();
    return true;
}
