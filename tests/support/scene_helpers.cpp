/*
 * Steps a scene through frames by hand and puts the shared managers back afterwards. StepScene
 * advances the clock through AdvanceFrame before updating, so the update runs with the new time.
 */
#include "tests/support/scene_helpers.h"

#include <string>

#include "app/frame_info.h"
#include "engine/font_tables.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"

void AdvanceFrame(FrameInfo& frame, float step)
{
    frame.frameCounter++;
    frame.gameTime += step;
    CBaseSmoothValue::UpdateAll(frame.gameTime);
}

std::vector<MessageRecord*> StepScene(CObjectManager& scene, FrameInfo& frame, float step)
{
    AdvanceFrame(frame, step);
    // Copies the list of pointers, not the records they point to.
    std::vector<MessageRecord*> events = *scene.Update(&frame, 0);
    // Cleared after the update, so one click reaches one frame only.
    frame.leftClick = 0;
    return events;
}

void ReleaseTestScene(CObjectManager& scene, FrameInfo& frame)
{
    scene.DeleteAllObjects();
    scene.Update(&frame, 0);
    scene.DeleteAllObjects();
    GetParticleManager()->SetOwner(nullptr);
    GetParticleManager()->ClearTemplatesForTests();
    SetParticleFileReader({});
    GetTextureManager()->ReleaseAll();
    GetTextureManager()->SetFileReader({});
}

void LoadPlainTestFont()
{
    ResetFontTables();
    std::u16string font;
    // Each entry is a character line and a width line: A becomes "A", newline, "10", newline.
    for (const char16_t* c = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_.@"; *c; ++c)
        font += std::u16string(1, *c) + u"\n10\n";
    ReadFontTable(font);
    FontTablesLoaded = 1;
}
