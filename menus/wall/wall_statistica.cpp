/*
 * Runs the wall as a chain of stages, each waiting for the one before. Fade brings up wallAlpha
 * and then countGate; the open gate lets CountFigures move the figures one by one and then the
 * score; once those arrive, the reveal starts and FinishReveal ends the chain with a sound or a
 * request. Show must come first, since it builds the children and sets the start values. Close
 * turns Fade round, and at zero alpha the wall kills itself and its children.
 */
#include "menus/wall/wall_statistica.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frame_info.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "level/gameplay.h"
#include "level/level_params.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/framework/menu_sound.h"
#include "menus/wall/minutes_seconds.h"
#include "menus/wall/small_wall.h"
#include "particles/particle_manager.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kCentreX = 400.5f;
constexpr float kFigureSpeed = 1.3f;
constexpr float kTimeSpeed = 3.0f;
// A counter closer than this to its end counts as arrived, so the next one may start while it
// still covers the last fraction.
constexpr float kNear = 1.0f;

struct FigurePlace {
    const char* label;
    float y;
};
// Indexed by Figure, so the rows must stay in the order of that enum; the counting order has its
// own table below.
constexpr FigurePlace kFigurePlaces[CWallStatistica::kFigureCount] = {
    {"SHOTS ", 294.0f}, {"CRYSTALS ", 317.0f}, {"MAX COMBO ", 340.0f}, {"CHAINS ", 365.0f}, {"TIME ", 390.0f}};
// The order in which they count.
constexpr CWallStatistica::Figure kCountOrder[CWallStatistica::kFigureCount] = {
    CWallStatistica::kTime, CWallStatistica::kChains, CWallStatistica::kMaxCombo, CWallStatistica::kCrystals,
    CWallStatistica::kShots};

float StartOf(CWallStatistica::Figure figure, const CPlayerInfo& start)
{
    switch (figure) {
    case CWallStatistica::kShots: return static_cast<float>(start.shots);
    case CWallStatistica::kCrystals: return static_cast<float>(start.crystals);
    case CWallStatistica::kMaxCombo: return static_cast<float>(start.maxCombo);
    case CWallStatistica::kChains: return static_cast<float>(start.chains);
    // The time has no start value in the record and counts up from zero.
    default: return 0.0f;
    }
}

std::string CountText(float value)
{
    // A figure beyond any whole number (a broken record) shows as 0.
    const bool whole = std::isfinite(value) && std::fabs(value) < 1.0e15f;
    // The cast cuts toward zero, so a counter at 12.9 still shows 12.
    return std::to_string(whole ? static_cast<long long>(value) : 0LL);
}

bool CurrentLevelIsBoss()
{
    const CLevelParams* level = CGamePlay::GetCurrentLevelParams();
    // With no current level the answer is false, and FinishReveal takes the ordinary ending.
    return level && level->bossLevel;
}

}  // namespace

CWallStatistica::CWallStatistica(CObjectManager* ownerManager) : CDrawedObject(ownerManager)
{
    for (CSmoothValue* counter : {&scoreCounter, &reveal})
        counter->Reset(0.0f);
    for (FigureRow& row : figures)
        row.counter.Reset(0.0f);
}

int32_t CWallStatistica::RevealReference(int level, float revealValue)
{
    // The share is cut to a whole number before it is added: level 3 at 0.5 gives 50 + 12 = 62.
    // The final clamp holds the result at 255 from a full level 11 on, and at 0 for a level below
    // 1.
    const int64_t share = static_cast<int64_t>(25.0f * std::clamp(revealValue, 0.0f, 1.0f));
    const int64_t reference = 25 * (static_cast<int64_t>(level) - 1) + share;
    return static_cast<int32_t>(std::clamp<int64_t>(reference, 0, 255));
}

CFont* CWallStatistica::MakeLabel(float x, float y, bool numberFace, const std::string& text, uint8_t highlight)
{
    // The children list is what later fades and kills the label. A failed creation returns null,
    // which Show checks before centring.
    auto* label = dynamic_cast<CFont*>(owner->CreateObject(layer + 1, kTypeFont, 0, &children));
    if (label) {
        label->Create(x, y, numberFace, 0);
        label->SetText(text);
        label->SetHighlight(highlight);
    }
    return label;
}

bool CWallStatistica::Show(CPlayerInfo start)
{
    wallAlpha = 0.0f;
    countGate = 0.0f;
    SetPosition(400.5f, 300.5f);
    CDrawedObject::Create(kPicture, 739.0f, 431.0f, 0);
    // Used without a null check, here and in the other methods, so a player record must exist for
    // as long as the wall does. The title comes from this live record, while the reward's stage
    // comes from start.
    const CPlayerInfo* live = GetPlayerInfo();

    const std::string name =
        "Level " + std::to_string(live->levelKey.world) + "-" + std::to_string(live->levelKey.level);
    CFont* title = MakeLabel(kCentreX, 127.0f, false, name, 0);
    // The width is known only once the text is set, so the label is moved afterwards: a width of
    // 100 puts it at 350.5.
    if (title)
        title->SetPosition(kCentreX - title->GetTextWidth() / 2.0f, 127.0f);
    caption = MakeHandle(title);
    CFont* complete = MakeLabel(kCentreX, 147.0f, false, "COMPLETE", 0);
    if (complete)
        complete->SetPosition(kCentreX - complete->GetTextWidth() / 2.0f, 147.0f);
    completeLabel = MakeHandle(complete);

    scoreLabel = MakeHandle(MakeLabel(483.0f, 257.0f, false, "SCORE", 1));
    scoreCounter.Reset(start.score.value);
    scoreValue = MakeHandle(MakeLabel(566.0f, 257.0f, true, CountText(start.score.value), 1));
    for (int f = 0; f < kFigureCount; ++f) {
        const Figure figure = static_cast<Figure>(f);
        FigureRow& row = figures[f];
        const float from = StartOf(figure, start);
        row.label = MakeHandle(MakeLabel(460.0f, kFigurePlaces[f].y, false, kFigurePlaces[f].label, 1));
        const std::string text = figure == kTime ? FormatMinutesSeconds(0.0f) : CountText(from);
        row.value = MakeHandle(MakeLabel(610.0f, kFigurePlaces[f].y, false, text, 1));
        row.counter.Reset(from);
        row.counter.speed = figure == kTime ? kTimeSpeed : kFigureSpeed;
    }
    // Kept as a copy, so the time has a fixed end; the other figures read theirs from the live
    // record on each call.
    levelTime = live->levelTime;
    // At 0.01 the share is still 0 (25 * 0.01 cut to whole). The target moves to 1 only when
    // everything has been counted.
    reveal.Reset(0.01f);
    reveal.speed = 0.05f;

    auto* picture = dynamic_cast<CSmallWall*>(owner->CreateObject(layer + 1, kTypeSmallWall, 0, &children));
    if (picture)
        picture->Create("Graphics\\wallpaper_" + std::to_string(start.levelKey.world), kRewardX, kRewardY,
                        start.levelKey.world);
    reward = MakeHandle(picture);

    auto* ok = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kButtonFromFile, &children));
    if (ok)
        ok->Create("Graphics\\bn_normal.tga", 113.0f, 29.0f, 345.0f, 460.0f, "OK", 42.0f, 7.0f, 0, 0);
    okButton = MakeHandle(ok);

    // wallAlpha is 0 here, so the children start invisible and do not flash up before the first
    // Update.
    for (const ObjectHandle<CGameObject>& child : children)
        if (auto* drawable = dynamic_cast<CDrawedObject*>(child.GetLiving()))
            drawable->SetAlpha(wallAlpha);
    open = 1;
    scoreDone = 0;
    return true;
}

void CWallStatistica::Close()
{
    open = 0;
    // Update returns before Fade while enable is 0, so without this a disabled wall could never
    // fade out.
    enable = 1;
}

void CWallStatistica::KillChildren()
{
    // Handles may outlive their objects; GetLiving passes over children that are already gone.
    for (const ObjectHandle<CGameObject>& child : children)
        if (CGameObject* object = child.GetLiving())
            object->Kill();
    children.clear();
}

float CWallStatistica::FigureEnd(Figure figure) const
{
    const CPlayerInfo* live = GetPlayerInfo();
    switch (figure) {
    case kShots: return static_cast<float>(live->shots);
    case kCrystals: return static_cast<float>(live->crystals);
    case kMaxCombo: return static_cast<float>(live->maxCombo);
    case kChains: return static_cast<float>(live->chains);
    default: return levelTime;
    }
}

MessageRecord* CWallStatistica::Update(FrameInfo* frame)
{
    CDrawedObject::Update(frame);
    // Cleared on every call, so a request posted by FinishReveal stays in the message only until
    // the next Update.
    message.value = 0;
    message.hasEvent = 0;
    if (!enable || IsDead())
        return &message;
    Fade(delta);
    // Asked again because Fade may just have killed the wall and emptied its children.
    if (IsDead())
        return &message;
    // Jumps the five figures to their ends but leaves countGate alone, so a click during the
    // fade-in still waits for the gate.
    if (frame && frame->leftClick)
        CompleteFigures();
    if (CSmallWall* picture = reward.GetLiving()) {
        picture->revealReference = RevealReference(GetPlayerInfo()->levelKey.level, reveal.value);
        // The cover stands alone until the gate begins to open, which is after the wall has
        // reached full alpha. Once closing, Fade owns this flag.
        if (open)
            picture->coverFlag = countGate < 0.1f ? 1 : 0;
    }
    ShowFigures();
    if (countGate > 0.9f && CountFigures()) {
        // CountFigures stays true on later frames, so scoreDone keeps the sound and the particles
        // to a single start.
        if (!scoreDone) {
            PlayMenuSound("MENU_STAT_SCORE");
            GetParticleManager()->CreateParticleSystem(kEnterEffect, layer + 2, 400.0f, 300.0f);
            scoreDone = 1;
        }
        reveal.SetTarget(1.0f);
    }
    FinishReveal();
    return &message;
}

void CWallStatistica::Fade(float dt)
{
    if (open) {
        wallAlpha += 3.0f * dt;
        // At full alpha the next step goes above 1 again, so this branch runs on each later frame
        // and keeps the gate rising. With dt = 0.02 alpha passes 1 on step 17, and the gate passes
        // 0.9 on its 23rd step.
        if (wallAlpha > 1.0f) {
            wallAlpha = 1.0f;
            countGate = std::min(1.0f, countGate + 2.0f * dt);
        }
        return;
    }
    wallAlpha -= dt;
    // Going out, the cover is drawn alone again, because only then is it blended by the object's
    // alpha.
    if (CSmallWall* picture = reward.GetLiving())
        picture->coverFlag = 1;
    if (wallAlpha < 0.0f) {
        wallAlpha = 0.0f;
        Kill();
        KillChildren();
    }
}

void CWallStatistica::CompleteFigures()
{
    for (int f = 0; f < kFigureCount; ++f) {
        CSmoothValue& counter = figures[f].counter;
        counter.SetTarget(FigureEnd(static_cast<Figure>(f)));
        counter.value = counter.target;
    }
    scoreCounter = GetPlayerInfo()->score;
    scoreCounter.value = scoreCounter.target;
}

bool CWallStatistica::CountFigures()
{
    // Leaves at the first figure still on its way, so those after it have no new target yet and
    // wait at their start values. The negated comparison also treats a value that is not a number
    // as not arrived.
    for (Figure figure : kCountOrder) {
        CSmoothValue& counter = figures[figure].counter;
        const float end = FigureEnd(figure);
        counter.SetTarget(end);
        if (!(std::fabs(counter.value - end) < kNear))
            return false;
    }
    // Copies the whole live counter, so from here the wall shows that counter's own progress
    // toward its target.
    scoreCounter = GetPlayerInfo()->score;
    return std::fabs(scoreCounter.value - scoreCounter.target) < kNear;
}

void CWallStatistica::ShowFigures()
{
    // Done each frame for the whole list, so labels, button and reward picture share one alpha;
    // the wall's own is set in Render.
    for (const ObjectHandle<CGameObject>& child : children)
        if (auto* drawable = dynamic_cast<CDrawedObject*>(child.GetLiving()))
            drawable->SetAlpha(wallAlpha);
    if (CFont* score = scoreValue.GetLiving())
        score->SetText(CountText(scoreCounter.value));
    for (int f = 0; f < kFigureCount; ++f) {
        CFont* value = figures[f].value.GetLiving();
        if (!value)
            continue;
        const float shown = figures[f].counter.value;
        value->SetText(f == kTime ? FormatMinutesSeconds(shown) : CountText(shown));
    }
}

void CWallStatistica::FinishReveal()
{
    // Fires once, as soon as the reveal is within 0.1 of its end; at 0.91 the share stands at 22
    // of 25 and the rest follows without a further event.
    if (rewardDone || !(std::fabs(reveal.value - 1.0f) < 0.1f))
        return;
    rewardDone = 1;
    if (!CurrentLevelIsBoss()) {
        PlayMenuSound("MENU_STAT_IMAGE");
        return;
    }
    // Must come after Update has cleared the message, or the request would be lost before the
    // opener could read it.
    SetEventMessage(kRewardRequest);
}

bool CWallStatistica::Render()
{
    CDrawedObject::SetAlpha(wallAlpha);
    return CDrawedObject::Render();
}
