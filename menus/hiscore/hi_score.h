#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"
#include "profile/hi_score_record.h"

class CFont;
class CItemMenu;

// The hi-score table (factory type 25): the ten best of ten built-in rows and the rows of
// data.hi, the current player's own line below them, OK (id -255) and CLEAR (id -241). The
// column titles are painted on the panel. A row is highlighted while it is the current
// player's stored result (same name, same score as the player has now).
class CHiScore : public CBaseMenuBig {
public:
    static constexpr const char* kPicture = "Graphics\\menu_hiscore.jpg";
    static constexpr const char* kEffect = "Particles\\Menu_hiscore.prs";
    static constexpr int kShownRows = 10;
    static constexpr float kFirstRowY = 97.0f;
    static constexpr float kRowStep = 34.0f;
    static constexpr float kOwnLineY = 480.0f;
    static constexpr float kHeaderY = 67.0f;
    static constexpr float kRankX = 81.0f;
    static constexpr float kNameX = 201.0f;
    static constexpr float kScoreX = 398.0f;
    static constexpr float kStageX = 540.0f;
    static constexpr float kDifficultyX = 638.0f;

    explicit CHiScore(CObjectManager* owner) : CBaseMenuBig(owner) {}

    bool Show();
    // After CLEAR: the rows anew (the built-in names now with a blank); the own line and the
    // buttons stay.
    bool BuildTable();
    // The stored rows joined to the table.
    void Load();

    // One table row's texts, as shown.
    struct RowTexts {
        std::string rank, name, score, stageLevel, difficulty;
    };
    static RowTexts TextsOf(const HiScoreRecord& row, int rank);
    static std::string DifficultyText(std::uint32_t difficulty);

    std::vector<HiScoreRecord> table;
    struct RowLabels {
        ObjectHandle<CFont> rank, name, score, difficulty, stageLevel;
    };
    std::array<RowLabels, kShownRows> rows;
    std::array<ObjectHandle<CFont>, 5> headers;  // rank, name, score, difficulty, stage-level
    RowLabels own;
    ObjectHandle<CItemMenu> clearButton;
    ObjectHandle<CItemMenu> okButton;

private:
    void FillTable(bool blankInNames);
    void ShowRows();
    CItemMenu* MakeButton(int32_t id, float x, const char* caption, float captionDx);
};
