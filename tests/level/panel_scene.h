#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/font_tables.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "menus/framework/menu_sound.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/scene_helpers.h"
#include "tests/support/test_pictures.h"

// A scene for the level's screen furniture: the recording device, the panel's pictures at
// their sizes served from memory, every effect an endless one, a font table of 10-pixel glyphs
// (each character but a blank measures 9), a fresh player record on a level of its own, and the
// sounds asked for. One frame is 0.02 s of game time.
class PanelScene : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr CLevelKey kKey{3, 7, 0};

    PanelScene() : scene("")
    {
        CBaseSmoothValue::ResetClock();
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([this](const std::string& name, std::vector<uint8_t>& bytes) {
            auto it = pictures.find(name);
            if (it == pictures.end())
                return false;
            bytes = ormel_test::SolidTga(it->second.first, it->second.second);
            return true;
        });
        SetParticleFileReader([](const std::string&, std::string& bytes) {
            bytes =
                "<ParticleSystem><Parameter texture=\"\" render=\"ADD\"/><Emiters>"
                "<Emiter type=\"POINT\" particlePerSecond=\"10\" starttime=\"0\" duaration=\"1\" periodic=\"1\">"
                "<PEP><size x=\"4\" y=\"4\"/><lifetime min=\"1\" max=\"1\"/></PEP></Emiter></Emiters>"
                "<Affectors/></ParticleSystem>";
            return true;
        });
        GetParticleManager()->SetOwner(&scene);
        GetParticleManager()->ClearTemplatesForTests();
        m_oldListener = SetMenuSoundListener([this](const std::string& key) { OnSound(key); });

        LinkGameplayToPlayerRecord();
        m_savedPlayer = *GetPlayerInfo();
        *GetPlayerInfo() = CPlayerInfo();
        player = GetPlayerInfo();
        player->levelKey = kKey;
        player->difficulty = 1;
        CLevelParams& record = CGamePlay::Instance()->GetLevelParams(kKey);
        m_savedRecord = record;
        record = CLevelParams();
        record.key = kKey;
        for (DifficultyParams& d : record.difficulty)
            d.INC_KOLBA = 300;

        LoadPlainTestFont();
        frame.keys = keys;
        frame.keyChars = keyChars;
    }
    ~PanelScene() override
    {
        ReleaseTestScene(scene, frame);
        ResetFontTables();
        *GetPlayerInfo() = m_savedPlayer;
        CGamePlay::Instance()->GetLevelParams(kKey) = m_savedRecord;
        SetMenuSoundListener(m_oldListener);
        GetTextureManager()->SetDevice(nullptr);
    }

    // One frame: clock, smooth values, scene; the click lasts one frame.
    std::vector<MessageRecord*> Step() { return StepScene(scene, frame, kStep); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Click(int x, int y)
    {
        frame.mouseX = x;
        frame.mouseY = y;
        frame.leftClick = 1;
    }

    // The live effects of that name.
    std::vector<CParticleSystem*> Effects(const std::string& name) const
    {
        std::vector<CParticleSystem*> found;
        for (CParticleSystem* system : GetParticleManager()->Systems()) {
            if (system->Name() == name && !system->IsDead())
                found.push_back(system);
        }
        return found;
    }
    // Every live effect's name, in the order they were made.
    std::vector<std::string> EffectNames() const
    {
        std::vector<std::string> names;
        for (CParticleSystem* system : GetParticleManager()->Systems()) {
            if (!system->IsDead())
                names.push_back(system->Name());
        }
        return names;
    }

    // What happened, in order: sounds as "sound KEY", and whatever the tests add.
    virtual void OnSound(const std::string& key) { events.push_back("sound " + key); }

    RecordingRenderDevice device;
    CObjectManager scene;
    FrameInfo frame;
    uint8_t keys[256] = {};
    char keyChars[256] = {};
    CPlayerInfo* player = nullptr;
    std::vector<std::string> events;
    // Name -> width, height.
    std::map<std::string, std::pair<int, int>> pictures = {
        {"Graphics\\Down_Menu_InGame.jpg", {800, 36}},  {"Graphics\\menu_down_button.tga", {92, 23}},
        {"Graphics\\Menu_down_moneta.tga", {26, 364}},  {"Graphics\\sb_recolor.jpg", {32, 480}},
        {"Graphics\\sb_Skorpion.jpg", {68, 1020}},      {"Graphics\\sb_StopBall.jpg", {68, 1054}},
        {"Graphics\\narezka.tga", {16, 30}},            {"Graphics\\menu_down_kolba.tga", {232, 24}},
        {"Graphics\\small_number_font.tga", {128, 16}}, {"Graphics\\NoButton_menu.jpg", {376, 141}},
        {"Graphics\\Final_image.jpg", {800, 600}},      {"Graphics\\bn_long.tga", {307, 60}},
        {"Graphics\\menu_ingame_help_2.tga", {380, 120}},
    };

private:
    MenuSoundListener m_oldListener;
    CPlayerInfo m_savedPlayer;
    CLevelParams m_savedRecord;
};
