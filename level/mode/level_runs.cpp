// Level mode: the score runs along the paths, new chains rolling in, and the explosions that
// reward finished chains.
#include <algorithm>

#include "chain/bezier_path.h"
#include "chain/bonus/pickup_throw.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "level/mode/level_furniture.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kStartRunSpeed = 3000.0f;
constexpr float kWonRunSpeed = 1000.0f;
constexpr float kCoinStep = 400.0f;
constexpr float kWonRunEnd = 20.0f;
constexpr const char* kScoreRunEffect = "Particles\\BonusScore.prs";

// Explosions throw their pick-ups upward in a half fan: crystals slower, coins faster.
constexpr float kCrystalThrowSpeed = 150.0f;
constexpr float kCoinThrowSpeed = 350.0f;
constexpr int kCrystalKinds = 3;

}  // namespace

void CLevelMode::ShowFloatingScore(float x, float y, int points)
{
    CreateFloatingScore(m_objectManager, x, y, points);
}

// Called once a frame until the effect has travelled the paths in turn. The effect handle doubles
// as the mark of a run in progress: an empty handle makes the effect and puts the distance back to
// 0.
void CLevelMode::StepStartRun()
{
    if (!m_scoreRunEffect) {
        m_scoreRunEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(kScoreRunEffect, 11, 0.0f, 0.0f));
        m_scoreRunDistance = 0.0f;
    }
    const CBezierPath& path = *m_paths[m_scoreRunPath];
    const CVector2 point = path.PointAt(m_scoreRunDistance);
    if (CParticleSystem* effect = m_scoreRunEffect.Get())
        effect->SetOrigin(point.x, point.y);
    m_scoreRunDistance += m_frameDelta * kStartRunSpeed;
    if (m_scoreRunDistance <= path.Length())
        return;
    if (m_scoreRunPath + 1 < static_cast<int>(m_paths.size())) {
        m_scoreRunDistance = 0.0f;
        m_scoreRunPath += 1;
        return;
    }
    if (CParticleSystem* effect = m_scoreRunEffect.Get())
        effect->StopEmitting();
    // Emptying the handle ends the run, and chains are made only now that play begins. Path and
    // distance go back to 0 because StepWonRun uses the same members and expects to begin on path
    // 0.
    m_scoreRunEffect.Reset();
    m_state = kLevelPlay;
    CreateChains();
    m_scoreRunDistance = 0.0f;
    m_scoreRunPath = 0;
}

// Runs the effect backwards, from the end of each path towards the rear of its chain, throwing
// coins on the way and paying for the length covered.
void CLevelMode::StepWonRun()
{
    if (!m_scoreRunEffect) {
        m_scoreRunEffect = MakeHandle(GetParticleManager()->CreateParticleSystem(kScoreRunEffect, 11, 0.0f, 0.0f));
        m_scoreRunDistance = m_paths[0]->Length();
        m_coinDistance = 0.0f;
    }
    const CBezierPath& path = *m_paths[m_scoreRunPath];
    CVector2 point = path.PointAt(m_scoreRunDistance);
    if (CParticleSystem* effect = m_scoreRunEffect.Get())
        effect->SetOrigin(point.x, point.y);
    const float step = m_frameDelta * kWonRunSpeed;
    m_scoreRunDistance -= step;
    m_coinDistance += step;
    point = path.PointAt(m_scoreRunDistance);
    if (m_coinDistance > kCoinStep) {
        BossExplosion(point.x, point.y, 1, 0);
        m_coinDistance = 0.0f;
    }
    const CCoolChain* chain = Chain(m_scoreRunPath);
    // Without a chain, or with its rear below 20, the run goes down to 20, just short of the
    // path's start.
    const float limit = std::max(kWonRunEnd, chain ? chain->rearDistance : 0.0f);
    if (m_scoreRunDistance >= limit)
        return;
    GetParticleManager()->CreateParticleSystem("Particles\\BonusScoreEnd.prs", 11, point.x, point.y);
    // Pays 2.5 points per unit covered: a path of 2000 left at 600 gives 1400 * 100 / 40 = 3500.
    ShowFloatingScore(point.x, point.y, static_cast<int>((path.Length() - m_scoreRunDistance) * 100.0f / 40.0f));
    ChainExplosion(point.x, point.y, 7);
    if (m_scoreRunPath + 1 < static_cast<int>(m_paths.size())) {
        m_scoreRunPath += 1;
    } else {
        if (CParticleSystem* effect = m_scoreRunEffect.Get())
            effect->SetVisible(0);
        m_state = kLevelEnd;
    }
    m_scoreRunDistance = m_paths[m_scoreRunPath]->Length();
}

void CLevelMode::UpdateChainRollIn()
{
    CPlayerInfo* player = GetPlayerInfo();
    const int goal = CurrentGoalKind();
    const float chainTime = m_level->GetDifficultyParams()->CHAIN_TIME;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        CCoolChain* chain = Chain(static_cast<int>(i));
        if (!chain)
            continue;
        if (chain->IsCleared()) {
            // With a goal kind above 0 a cleared chain wins the level once its counter has reached
            // its count; the first such path ends the loop.
            if (goal > 0 && chain->predefinedCounter >= chain->predefinedCount) {
                m_state = kLevelWon;
                ExplodeFinishedChains();
                return;
            }
            ExplodeFinishedChains();
            // Zeroed before the timed test below, which then fails for this path as long as
            // CHAIN_TIME is not negative, so one call does not roll the chain out twice.
            m_rollInTimers[i] = 0.0f;
            chain->RollOut();
            player->chains += 1;
        }
        // Only goal kind 0 sends a new chain on time, and only once the old one's rear is past
        // 100.
        if (chainTime < m_rollInTimers[i] && chain->rearDistance > 100.0f && goal == 0) {
            m_rollInTimers[i] = 0.0f;
            chain->RollOut();
            player->chains += 1;
        }
    }
}

// Goes over the chain of each path, cleared or not. Only goal kind 0 asks for a cleared chain
// before it explodes, and the floating score is given in either case.
void CLevelMode::ExplodeFinishedChains()
{
    CPlayerInfo* player = GetPlayerInfo();
    const int goal = CurrentGoalKind();
    // This count drives the rewards: with n = 3, goal kind 1 throws 2 * 3 - 1 = 5 coins and each
    // chain shows 3 * 1000 + 2000 = 5000 points. UpdateChainRollIn calls this before it counts the
    // replacement.
    const int n = player->chains;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        CCoolChain* chain = Chain(static_cast<int>(i));
        if (!chain)
            continue;
        const float x = chain->rearX;
        const float y = chain->rearY;
        if (goal == 1)
            BossExplosion(x, y, 2 * n - 1, 1);
        else if (goal == 2 || goal == 3)
            BossExplosion(x, y, CGamePlay::Instance()->CurrentBossChains().coinValue, 1);
        else if (goal == 0 && chain->IsCleared())
            ChainExplosion(x, y, 4);
        ShowFloatingScore(x, y, static_cast<int>(static_cast<float>(n) * 1000.0f + 2000.0f));
    }
}

void CLevelMode::ChainExplosion(float x, float y, int crystals)
{
    GetParticleManager()->CreateParticleSystem("Particles\\ChainExploid.prs", 13, x, y);
    ThrowCrystals(m_objectManager, crystals, x, y, kCrystalThrowSpeed, kCrystalKinds);
    m_objectManager->StartShake("CHAINEXPLOID");
}

void CLevelMode::BossExplosion(float x, float y, int coins, int withEffect)
{
    if (withEffect) {
        m_objectManager->StartShake("BOSSEXPLOID");
        GetParticleManager()->CreateParticleSystem("Particles\\BossExploid.prs", 13, x, y);
    }
    // Each coin plays its sound as it starts.
    ThrowPickups(m_objectManager, kTypeCoin, coins, x, y, kCoinThrowSpeed, 1);
}
