#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_info.h"
#include "engine/font_tables.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "menus/framework/menu_sound.h"
#include "particles/particle_manager.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/scene_helpers.h"

// A scene for menu tests: the recording device, no pictures, a small font table (every glyph
// 10 pixels wide, so each character but a blank measures 9), a fresh player record, and the
// menu sounds asked for. One frame is 1/60 s of real time, 0.0125 s of game time.
class MenuScene : public testing::Test {
protected:
    static constexpr float kStep = 0.75f / 60.0f;

    MenuScene() : scene("")
    {
        CBaseSmoothValue::ResetClock();
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([](const std::string&, std::vector<uint8_t>&) { return false; });
        GetParticleManager()->SetOwner(&scene);
        m_oldListener = SetMenuSoundListener([this](const std::string& key) { sounds.push_back(key); });
        m_savedPlayer = *GetPlayerInfo();
        *GetPlayerInfo() = CPlayerInfo();
        LoadPlainTestFont();
        frame.keys = keys;
        frame.keyChars = keyChars;
    }
    ~MenuScene() override
    {
        scene.DeleteAllObjects();
        ResetFontTables();
        *GetPlayerInfo() = m_savedPlayer;
        SetMenuSoundListener(m_oldListener);
        GetParticleManager()->SetOwner(nullptr);
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
    }

    // The clock and the smooth values of one frame.
    void Advance() { AdvanceFrame(frame, kStep); }
    // A whole frame of the scene; the click lasts one frame.
    std::vector<MessageRecord*> Step() { return StepScene(scene, frame, kStep); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Mouse(int x, int y, bool down)
    {
        frame.mouseX = x;
        frame.mouseY = y;
        frame.leftButtonDown = down ? 1 : 0;
    }

    RecordingRenderDevice device;
    CObjectManager scene;
    FrameInfo frame;
    uint8_t keys[256] = {};
    char keyChars[256] = {};
    std::vector<std::string> sounds;

private:
    MenuSoundListener m_oldListener;
    CPlayerInfo m_savedPlayer;
};
