// Main menu: the loading screen of the first entry (pictures, sounds, then the scene, one step a
// frame behind a filling flask) and the pulsing start prompt that fades into the menu.
#include "app/application.h"
#include "engine/cursor.h"
#include "engine/font.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "level/scene/background.h"
#include "menus/main_menu/loading_steps.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/main_menu/scene_objects.h"
#include "particles/particle_manager.h"
#include "sound/sound_manager.h"

namespace {

constexpr int kPictureLayer = 3;
constexpr int kFlaskLayer = 4;
constexpr int kTextLayer = 5;
constexpr float kTextLine = 393.0f;
constexpr float kFlaskWidth = 280.0f;
constexpr float kFlaskHeight = 20.0f;

}  // namespace

void CMenuMode::CreateLoadingScreen()
{
    using loading_steps::kFlaskY;
    m_loadingPicture = MakeHandle(MakePicture(m_objectManager, kPictureLayer, "Graphics\\menu_loading.jpg", 800.0f,
                                              600.0f, 400.0f, 300.0f));
    // Both bars keep the widths given here only until the first LoadingStep, where PlaceFlaskBars
    // sizes them from the counter.
    m_flaskEmpty = MakeHandle(
        MakePicture(m_objectManager, kFlaskLayer, "Graphics\\colba_1.tga", 200.0f, kFlaskHeight, 400.0f, kFlaskY));
    m_flaskFull = MakeHandle(
        MakePicture(m_objectManager, kFlaskLayer, "Graphics\\colba_2.tga", kFlaskWidth, kFlaskHeight, 400.0f, kFlaskY));
    m_loadingText = MakeHandle(MakeText(m_objectManager, kTextLayer, 350.0f, kTextLine));
    if (CFont* text = m_loadingText.Get()) {
        PlaceCentred(*text, "LOADING", 400.0f, kTextLine);
        text->SetHighlight(0);
    }
}

// Does one piece of work per call, so that the screen can be drawn between pieces. The counter
// picks the piece, and Update turns to StartPromptStep once it reaches kDone.
void CMenuMode::LoadingStep()
{
    int& c = m_loadingCounter;
    if (c < loading_steps::kPictures) {
        const int filtered = c < kFilteredPreloads ? 1 : 0;
        // A picture that does not load stays an empty record; the counter moves on.
        if (TextureRecord* record = GetTextureManager()->GetTexture(kPreloadNames[static_cast<size_t>(c)], 0, filtered))
            m_preloaded[static_cast<size_t>(c)] = *record;
        ++c;
    } else if (c < loading_steps::kSceneStep) {
        // The counter is computed from the number of sounds loaded, not increased by one, so it
        // may stand still for several frames.
        c = loading_steps::CounterAfterSound(GetSoundManager()->LoadNext());
    } else {
        CGamePlay::Instance();
        LoadLefFile("Gonfig\\mainmenu.lef");
        // The scene's effects wait behind the loading screen until the prompt is clicked.
        DisableAllItems();
        c = loading_steps::kDone;
    }
    // The bars are placed after the counter has moved and so show the step just finished: 5 wide
    // after the first picture, 280 wide at 56.
    PlaceFlaskBars();
    if (CCursor* cursor = m_cursor.Get())
        cursor->SetVisible(0);
    // Enter has already called CreateScene and CreateCover, so the scene's parts have to be kept
    // hidden on every step.
    ShowLoadingScreen(true);
}

// Both bars get the same place and size, so they cover each other exactly and only their alphas
// differ. A bar that no longer exists is skipped.
void CMenuMode::PlaceFlaskBars()
{
    const loading_steps::FlaskBars bars = loading_steps::FlaskBarsAt(m_loadingCounter);
    for (CDrawedObject* bar : {m_flaskEmpty.Get(), m_flaskFull.Get()}) {
        if (!bar)
            continue;
        bar->SetPosition(bars.x, loading_steps::kFlaskY);
        bar->width = bars.width;
        bar->height = kFlaskHeight;
    }
    if (CDrawedObject* bar = m_flaskEmpty.Get())
        bar->SetAlpha(bars.emptyAlpha);
    if (CDrawedObject* bar = m_flaskFull.Get())
        bar->SetAlpha(bars.fullAlpha);
}

// Runs every frame between the end of loading and the menu. A click does not open the menu at
// once: it sends m_startFade towards 0, and the menu starts when the value falls below
// kStartFadeShown.
void CMenuMode::StartPromptStep()
{
    // LoadingStep hid the cursor; the player needs it back to click the prompt.
    if (CCursor* cursor = m_cursor.Get())
        cursor->SetVisible(1);
    CFont* text = m_loadingText.Get();
    if (text)
        PlaceCentred(*text, "CLICK HERE TO PLAY", 400.0f, kTextLine);
    // The pulse holds only while the mouse is elsewhere; hovering replaces it with a steady 0.99
    // below.
    float alpha = loading_steps::PromptPulse(m_frame->gameTime);
    if (CDrawedObject* bar = m_flaskFull.Get())
        bar->SetAlpha(1.0f);
    if (CDrawedObject* bar = m_flaskEmpty.Get())
        bar->SetAlpha(0.0f);

    // The empty bar serves as the click area although its alpha is now 0. Its last placement, at
    // counter 56, made it 280 by 20 around 400, 401, so it has to live on until the menu starts.
    const CDrawedObject* target = m_flaskEmpty.Get();
    const bool over = target && target->IsPointInside(static_cast<float>(m_frame->mouseX),
                                                      static_cast<float>(m_frame->mouseY));
    if (over) {
        alpha = 0.99f;
        // The flag lets the sound play once each time the mouse comes onto the bar, not on every
        // frame it rests there.
        if (!m_promptHover) {
            m_promptHover = 1;
            m_soundManager->PlaySound("BUTTON_OVER");
        }
        if (m_frame->leftClick) {
            m_startFade.SetTarget(0.0f);
            m_soundManager->PlaySound("MENU_LOADING_START");
            GetParticleManager()->CreateParticleSystem("Particles\\menu_loading.prs",
                                                       m_objectManager->GetPauseBase() + 12, 400.0f, 300.0f);
        }
    } else {
        m_promptHover = 0;
    }
    if (text) {
        text->SetHighlight(over ? 1 : 0);
        text->SetAlpha(alpha);
    }

    // Tested outside the hover branch, so a fade once started finishes even if the mouse leaves
    // the bar.
    if (m_startFade.value < kStartFadeShown) {
        // The white cover fades out over the scene.
        m_coverAlpha.Reset(0.99f);
        m_coverAlpha.SetTarget(0.01f);
        // Undoes the DisableAllItems of the scene step, so the effects begin with the menu.
        EnableAllItems();
        // Clearing m_loading lets Update call StepState later in this same frame, and
        // m_stateEntered is set first so that the menu state can build its dialog. The return
        // skips the call below that would show the loading screen again.
        m_stateEntered = 1;
        m_loading = 0;
        return;
    }
    ShowLoadingScreen(true);
}

// The loading screen and the scene take turns: one shows while the other hides.
void CMenuMode::ShowLoadingScreen(bool shown)
{
    // One value drives both groups: 1 - loading is the opposite flag for the scene, its name sign
    // and its cover.
    const int loading = shown ? 1 : 0;
    for (CDrawedObject* part : {m_loadingPicture.Get(), m_flaskEmpty.Get(), m_flaskFull.Get()})
        if (part)
            part->SetVisible(loading);
    if (CFont* text = m_loadingText.Get())
        text->SetVisible(loading);
    for (CDrawedObject* part : {m_sky.Get(), m_ground.Get(), m_sea.Get()})
        if (part)
            part->SetVisible(1 - loading);
    if (CFont* name = m_playerName.Get())
        name->SetVisible(1 - loading);
    if (CBackGround* cover = m_cover.Get())
        cover->SetVisible(1 - loading);
}
