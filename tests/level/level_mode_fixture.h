#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "chain/ase_shape_paths.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/game_object.h"
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/clock.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "tests/level/screen_checks.h"
#include "tests/support/harness.h"

// Posts one record in its next update, from a layer that runs while the scene is frozen.
class EventPoster : public CGameObject {
public:
    explicit EventPoster(CObjectManager* owner) : CGameObject(owner) {}
    MessageRecord* Update(FrameInfo* frame) override
    {
        CGameObject::Update(frame);
        message = posted;
        message.sender = this;
        message.hasEvent = posted.hasEvent && !sent ? 1 : 0;
        sent = true;
        return &message;
    }
    bool Draw() override { return true; }
    MessageRecord posted;
    bool sent = false;
};

// The level mode in the running game on the headless harness: a fresh player of the first
// level, entered through the map, 0.02 game seconds a frame, a seeded generator. Levels are
// chosen from the campaign by what they offer (paths, goal kind).
class LevelModeTest : public ::testing::Test {
protected:
    static constexpr double kGameStep = 0.02;

    void SetUp() override
    {
        std::srand(1);
        *GetPlayerInfo() = CPlayerInfo();
        GetPlayerInfo()->levelKey = CLevelKey{1, 1, 0};
        // Help pages only where a test asks for them.
        GetPlayerInfo()->hintBits = ~0u;
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "1"})) << h.Error();
        h.Clock().SetStepSeconds(kGameStep / 0.75);
        // The main menu's loading screen, which the command line skips.
        while (GetSoundManager()->LoadNext() >= 0) {
        }
        // The map reads the level's geometry; its PLAY goes on to the level.
        h.RunFrames(1);
        h.App().RequestStartMode(kModeLevel);
        h.RunFrames(1);
        level = dynamic_cast<CLevelMode*>(h.App().CurrentMode());
        ASSERT_NE(level, nullptr);
        ASSERT_GT(level->PathCount(), 0u);
    }

    // Leaves the level through the map and enters the level of the key; before runs between
    // the two (the level state is reset by the leaving).
    void Reenter(CLevelKey key, const std::function<void()>& before = {})
    {
        GetPlayerInfo()->levelKey = key;
        h.App().RequestStartMode(kModeMap);
        h.RunFrames(1);
        if (before)
            before();
        h.App().RequestStartMode(kModeLevel);
        h.RunFrames(1);
        ASSERT_EQ(h.App().CurrentMode(), level);
    }

    // The first level of the campaign with that many paths and that goal kind.
    static bool FindLevel(size_t paths, int goalKind, CLevelKey* out)
    {
        CGamePlay* gameplay = CGamePlay::Instance();
        for (const CLevelKey& key : gameplay->levelList) {
            if (key.goalKind != goalKind)
                continue;
            gameplay->LoadLevelGeometry(key);
            CLevelParams& record = gameplay->GetLevelParams(key);
            std::vector<std::vector<CPathSegment>> found;
            for (const CTextNode& shape : record.shapes)
                ReadAseShapePaths(shape, found);
            if (found.size() == paths) {
                *out = key;
                return true;
            }
        }
        return false;
    }

    // The screen as it stands.
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> argb;
        EXPECT_TRUE(h.ReadPixels(argb));
        return argb;
    }
    // The same, also saved as the named screenshot (see ShotPath).
    std::vector<uint32_t> Shot(const std::string& name)
    {
        std::vector<uint32_t> argb = Pixels();
        EXPECT_TRUE(h.Screenshot(ShotPath(name)));
        return argb;
    }

    // Through the start box to play: three frames of sub-phases, a click, and the start run.
    void PlayFromStart()
    {
        h.RunFrames(3);
        h.Click(400, 300);
        ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return level->State() == kLevelPlay; }, 600));
    }

    int CountEffects(const std::string& name) const
    {
        int n = 0;
        for (CParticleSystem* system : GetParticleManager()->Systems())
            if (system->Name() == name && !system->IsDead())
                ++n;
        return n;
    }

    // From here on, the keys of the sounds started, in order, go to `sounds`.
    void RecordSounds()
    {
        sounds.clear();
        GetSoundManager()->SetStartListener(
            [this](const std::string& key, bool) { sounds.push_back(key); });
    }
    int CountSounds(const std::string& key) const
    {
        int n = 0;
        for (const std::string& played : sounds)
            n += played == key ? 1 : 0;
        return n;
    }

    void TearDown() override
    {
        GetSoundManager()->SetStartListener(nullptr);
        if (m_playerFile)
            RemovePlayerFiles();
    }

    static void RemovePlayerFiles()
    {
        std::remove(GetProfileManager()->PlayerFilePath().c_str());
        std::remove(GetProfileManager()->HiScoreFilePath().c_str());
    }

    // A player file for the live record, so that saves reach the disk.
    void UsePlayerFile()
    {
        m_playerFile = true;
        RemovePlayerFiles();
        CProfileManager* profiles = GetProfileManager();
        GetPlayerInfo()->name = "Tester";
        profiles->SetCurrentPlayerName(u"Tester");
        ASSERT_TRUE(profiles->CreateProfileStorage());
    }
    // The current player's record as data.usr holds it.
    static CPlayerInfo StoredRecord()
    {
        const std::string file = GetProfileManager()->PlayerFilePath();
        CProfileManager reader(file.substr(0, file.rfind('/')));
        reader.LoadCurrentPlayer();
        return reader.Player();
    }

    // Posts the record in the next frame from a layer that runs while the scene is frozen.
    EventPoster* Post(const MessageRecord& record)
    {
        const ObjectMaker maker = SetObjectMaker(kTypeSmallWall, &MakeObject<EventPoster>);
        auto* poster = static_cast<EventPoster*>(h.App().GetObjectManager()->CreateObject(25, kTypeSmallWall));
        SetObjectMaker(kTypeSmallWall, maker);
        if (poster)
            poster->posted = record;
        return poster;
    }

    CCoolChain* Chain(int slot) { return h.App().GetObjectManager()->GetCoolChain(slot); }
    int StateAfter(int frames)
    {
        h.RunFrames(frames);
        return level->State();
    }

    GameHarness h;
    CLevelMode* level = nullptr;
    bool m_playerFile = false;
    std::vector<std::string> sounds;
};
