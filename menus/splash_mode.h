#pragma once

#include <array>

#include "app/base_mode.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "engine/texture_record.h"

class CDrawedObject;

// The logo screens shown at start-up: first the loose pictures "logo1", "logo2", ... found in
// the working folder (up to nine, stopping at the first gap), then the two logos of the data
// file. Each fades in and stays until its time is up or the player clicks; after the last one
// the game goes on to the main menu. Closing the window here is ignored.
class CSplashMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeSplash;
    static constexpr int kMaxLooseLogos = 9;
    static constexpr int kPackedLogos = 2;
    static constexpr int kMaxLogos = kMaxLooseLogos + kPackedLogos;
    static constexpr int kLogoLayer = 3;
    // The fade runs 0 -> 4 at 0.5 a game second; alpha follows it up to just below opaque.
    static constexpr float kFadeEnd = 4.0f;
    static constexpr float kClickSkip = 3.99f;
    static constexpr float kMaxAlpha = 0.99f;

    CSplashMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
    bool Enter() override;
    bool Leave() override;
    // Closing the window only changes the UI state, which the splash never reads: the logos
    // run on (a click skips them).
    bool RequestExit() override;
    // No player is loaded before the menus: nothing to save.
    void SaveBeforeQuit() override {}

    int LogoCount() const { return m_logoCount; }
    int CurrentLogo() const { return m_currentLogo; }
    // The sprite of logo i in showing order; null outside or once deleted.
    CDrawedObject* Logo(int i) const;
    const CSmoothValue& Fade() const { return m_fade; }

private:
    // How many of "NativeFileSystem\logo1" .. "logo9" exist, counting from 1 up to the first gap.
    // The probes keep their pictures loaded until the sprites have taken them.
    int CountLooseLogos();
    void ReleaseProbes(int count);
    void AddLogo(const char* folder, int number);
    void RestartFade();

    std::array<ObjectHandle<CDrawedObject>, kMaxLogos> m_logos;
    std::array<TextureRecord, kMaxLooseLogos> m_probes;
    int m_logoCount = 0;
    int m_currentLogo = 0;
    CSmoothValue m_fade;
};
