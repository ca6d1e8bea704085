#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render_device.h"
#include "platform/window.h"

// The graphics and input device of the game: the 800 x 600 drawing device, the switch between
// windowed and full screen, the present of each frame, the key state (by the key codes of
// platform/key_codes.h, bit 7 = down) and the right-button press signal.
//
// Input is pushed in by the shell's event pump (OnKey, OnMouseButton); the device keeps the key
// state and a buffer of right-button events that GetMouseState reads and decodes.
class CDevice {
public:
    static constexpr int kMouseBufferSize = 64;

    CDevice();
    ~CDevice();
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    // Over a game window, borrowed (the caller keeps it alive) or owned.
    bool Init(IWindow* window, int fullScreen);
    bool Init(std::unique_ptr<IWindow> window, int fullScreen);
    // Window-less, over a drawing device alone (the recording device of tests, the headless
    // harness): windowed, and mode switches only reset the device.
    bool InitWindowless(IRenderDevice* device);

    bool SetMode(int fullScreen, int unused = 0);
    bool EndFrame();
    bool BeginFrame();
    bool ReadKeyboard();
    // The right-button state of this frame: 1 in a single frame after a press.
    int GetMouseState();
    void Activate(int active);
    void RestoreDisplayMode();

    // Fed by the shell's event pump.
    void OnKey(uint8_t keyCode, bool down);
    // The text a key's press typed (UTF-8): the key's character while it stays held.
    void OnKeyText(uint8_t keyCode, const std::string& utf8);
    // Button 1 left, 2 right, 3 middle (the numbering of WindowEvent); only the right button is
    // buffered here, the left one reaches the application through its own path.
    void OnMouseButton(int button, bool down);
    // Forget every held key (for instance when the window loses the focus and releases would be
    // missed).
    void ReleaseAllKeys();

    bool IsInitialised() const { return m_initialised; }
    int IsFullScreen() const { return m_fullScreen; }
    IRenderDevice* GetD3DDevice() const { return m_device; }
    IWindow* GetWindow() const { return m_window; }
    const uint8_t* GetKeyState() const { return m_keys; }
    // By key code: the Windows-1252 character each held key types, 0 for none.
    const char* GetKeyChars() const { return m_keyChars; }
    uint8_t* KeyState() { return m_keys; }
    bool IsKeyDown(uint8_t keyCode) const { return (m_keys[keyCode] & 0x80) != 0; }
    // The colour BeginFrame clears with (the arrow-key tint over black).
    uint32_t ClearColour() const;

private:
    bool Start(IWindow* window, IRenderDevice* device, int fullScreen);
    bool ApplyWindowMode(int fullScreen);
    void AfterReset();

    std::unique_ptr<IWindow> m_ownedWindow;
    IWindow* m_window = nullptr;
    IRenderDevice* m_device = nullptr;
    bool m_initialised = false;
    bool m_sceneOpen = false;
    bool m_keyboardAcquired = true;
    int m_fullScreen = 0;
    uint8_t m_keys[256] = {};
    char m_keyChars[256] = {};

    // Right-button events as they arrive, and the batch read from them that the next call
    // decodes.
    bool m_queued[kMouseBufferSize] = {};
    int m_queuedCount = 0;
    bool m_pending[kMouseBufferSize] = {};
    int m_pendingCount = 0;
};
