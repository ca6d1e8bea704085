#pragma once

#include <cstdint>

#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "profile/player_info.h"

class CFont;
class CItemMenu;
class CSmallWall;

// The statistics wall after a won level (factory type 26): the level's name, "COMPLETE", the
// score and five figures that count up one after another from the level's start (a click
// completes them), and the stage's reward picture, of which every won level uncovers one more
// share. It fades itself and its children; it is no modal menu.
//
// Its opener reads the OK button (-254) and calls Close. On a stage's boss level the wall posts
// the reward request (value 4, in one frame) once the share is uncovered; the opener then clears
// the wall's enable word, which freezes it until Close.
class CWallStatistica : public CDrawedObject {
public:
    static constexpr const char* kPicture = "Graphics\\wall_statistika.jpg";
    static constexpr const char* kEnterEffect = "Particles//Menu_stat_wall_enter.prs";
    static constexpr int32_t kRewardRequest = 4;
    static constexpr float kRewardX = 246.0f;
    static constexpr float kRewardY = 333.0f;

    // The five figures, as they stand on the wall.
    enum Figure { kShots, kCrystals, kMaxCombo, kChains, kTime, kFigureCount };
    struct FigureRow {
        ObjectHandle<CFont> label;
        ObjectHandle<CFont> value;
        CSmoothValue counter;
    };

    explicit CWallStatistica(CObjectManager* owner);

    // Builds the wall for the level that `start` (the record as the level began) led into.
    bool Show(CPlayerInfo start);
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;
    // Fades out and goes, with the children; a frozen wall comes alive again for it.
    void Close();
    void KillChildren();

    // The reference of this level's share: 25 per level before it, and 25 more as it uncovers.
    static int32_t RevealReference(int level, float reveal);
    // Where a figure stands (its counter's end) on the live record.
    float FigureEnd(Figure figure) const;

    float wallAlpha = 0.0f;
    float countGate = 0.0f;
    int32_t open = 0;
    int32_t scoreDone = 0;
    ObjectList children;
    ObjectHandle<CItemMenu> okButton;
    ObjectHandle<CFont> caption;
    ObjectHandle<CFont> completeLabel;
    ObjectHandle<CFont> scoreLabel;
    ObjectHandle<CFont> scoreValue;
    CSmoothValue scoreCounter;
    FigureRow figures[kFigureCount];
    CSmoothValue reveal;
    ObjectHandle<CSmallWall> reward;
    float levelTime = 0.0f;
    int32_t rewardDone = 0;

private:
    CFont* MakeLabel(float x, float y, bool numberFace, const std::string& text, uint8_t highlight);
    void Fade(float dt);
    void CompleteFigures();
    // The figures count in turn; false while one is still on its way.
    bool CountFigures();
    void ShowFigures();
    void FinishReveal();
};
