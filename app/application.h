#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/frame_info.h"
#include "app/mode_index.h"

class CBaseMode;
class CDevice;
class CObjectManager;
class IClock;
class IRenderDevice;
class IWindow;

// The running game: the device, the scene, the five modes and the per-frame record. The shell
// makes it, calls Init once and then Frame once per turn of its loop.
class CApplication {
public:
    // Null clock: the system clock.
    explicit CApplication(IClock* clock = nullptr);
    ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // The one application of the game, made on first use and never destroyed.
    static CApplication* Create();

    // Settings from the command line, given before Init: -1 keeps the saved setting.
    void SetFullscreenOverride(int fullscreen) { m_fullscreenOverride = fullscreen; }
    // A mode to switch to at the end of the first frame (the particle preview, for instance).
    void RequestStartMode(int mode) { m_requestedMode = mode; }
    // Full screen (1) or windowed (0) as the game starts: the saved player's setting unless the
    // command line overrides it.
    int StartupDisplayMode();

    // Puts a mode of one's own in place of the game's own at index (tests, tools); before Init,
    // or for a mode that is not current.
    void InstallMode(int index, std::unique_ptr<CBaseMode> mode);

    bool Init(IWindow* window);
    // Over a bare drawing device (tests): windowed, no window events.
    bool InitWindowless(IRenderDevice* device);
    bool Frame();
    bool CheckDevice(int wantedFullscreen);

    void SetInactive(int flag);
    bool RequestQuit();
    // A quit signal: the current mode saves what its exit would, then the loop ends.
    void QuitOnSignal();
    void SetMousePos(int32_t x, int32_t y);
    void SetLeftButton(int32_t down);
    void OnCopyData(std::string text);
    // Characters typed since the last mode update (UTF-8); cleared with the click.
    void AddTypedText(const std::string& utf8) { m_typedText += utf8; }
    const std::string& TypedText() const { return m_typedText; }

    // Ends the shell's loop after the current turn; the process then exits with status 0.
    void EndLoop() { m_loopEnded = true; }
    bool LoopEnded() const { return m_loopEnded; }

    const FrameInfo& GetFrameInfo() const { return m_frame; }
    FrameInfo* GetFrameInfoPtr() { return &m_frame; }
    int CurrentModeIndex() const { return m_currentModeIndex; }
    CBaseMode* CurrentMode() const { return m_currentMode; }
    CBaseMode* Mode(int index) const;
    CDevice* GetDevice() const { return m_device.get(); }
    IWindow* GetWindow() const { return m_window; }
    CObjectManager* GetObjectManager() const { return m_objectManager; }
    IClock& Clock() const { return *m_clock; }
    int IsInactive() const { return m_inactive; }
    int DisplayMode() const { return m_displayMode; }
    int DeviceLost() const { return m_deviceLost; }

private:
    bool Start(const std::function<bool(int displayMode)>& initDevice);
    void CreateModes();
    void SwitchMode(int next);
    int WantedDisplayMode();
    bool ResetDevice(int wantedFullscreen);
    float MeasureStep();

    CBaseMode* m_currentMode = nullptr;
    int m_currentModeIndex = kModeSplash;
    std::array<std::unique_ptr<CBaseMode>, kModeCount> m_modes;
    IWindow* m_window = nullptr;
    CObjectManager* m_objectManager = nullptr;
    std::unique_ptr<CDevice> m_device;
    FrameInfo m_frame;
    std::mutex m_lock;
    int m_inactive = 0;
    int m_displayMode = 1;
    int m_deviceLost = 0;
    uint64_t m_previousCounter = 0;

    IClock* m_clock = nullptr;
    bool m_loopEnded = false;
    int m_fullscreenOverride = -1;
    int m_overriddenSetting = -1;
    int m_startupDisplayMode = -1;
    int m_requestedMode = -1;
    std::string m_typedText;
};

// The application singleton (the one a test made, while it lives).
CApplication* GetApplication();
