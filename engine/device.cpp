#include "engine/device.h"

#include <cstring>

#include "data/text_codec.h"
#include "platform/key_codes.h"

namespace {

constexpr uint32_t kClearBlack = 0x00000000;
constexpr uint32_t kClearBlue = 0x000000FF;
constexpr uint32_t kClearGreen = 0x0000FF00;
// Where a window goes when the game leaves full screen.
constexpr int kWindowedX = 100;
constexpr int kWindowedY = 100;
constexpr int kRightButton = 2;

}  // namespace

CDevice::CDevice() = default;
CDevice::~CDevice() = default;

bool CDevice::Init(IWindow* window, int fullScreen)
{
    if (!window)
        return false;
    return Start(window, &window->Device(), fullScreen);
}

bool CDevice::Init(std::unique_ptr<IWindow> window, int fullScreen)
{
    m_ownedWindow = std::move(window);
    return Init(m_ownedWindow.get(), fullScreen);
}

bool CDevice::InitWindowless(IRenderDevice* device)
{
    if (!device)
        return false;
    return Start(nullptr, device, 0);
}

bool CDevice::Start(IWindow* window, IRenderDevice* device, int fullScreen)
{
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_keyChars, 0, sizeof(m_keyChars));
    m_queuedCount = 0;
    m_pendingCount = 0;
    m_window = window;
    m_device = device;
    m_fullScreen = fullScreen ? 1 : 0;
    if (m_window && m_window->IsFullscreen() != (m_fullScreen != 0)) {
        if (!m_window->SetFullscreen(m_fullScreen != 0) || !m_device->Reset()) {
            m_device = nullptr;
            m_window = nullptr;
            return false;
        }
    }
    if (m_window)
        m_window->Raise();
    AfterReset();

    // The first picture is black; the scene opened here is closed by the first EndFrame.
    m_sceneOpen = m_device->BeginScene();
    m_device->Clear(kClearBlack);
    m_device->Present();
    m_keyboardAcquired = true;
    m_initialised = true;
    return true;
}

void CDevice::AfterReset()
{
    m_device->SetRenderState(RenderState::Lighting, 0);
}

bool CDevice::ApplyWindowMode(int fullScreen)
{
    if (!m_window)
        return true;
    if (m_window->IsFullscreen() != (fullScreen != 0) && !m_window->SetFullscreen(fullScreen != 0))
        return false;
    if (!fullScreen)
        m_window->SetPosition(kWindowedX, kWindowedY);
    return true;
}

bool CDevice::SetMode(int fullScreen, int /*unused*/)
{
    if (!m_device)
        return false;
    if (m_window)
        m_window->Raise();
    // A lost device cannot be reset yet: a later frame tries again.
    if (m_device->TestCooperativeLevel() == DeviceStatus::Lost)
        return true;
    m_fullScreen = fullScreen ? 1 : 0;
    ApplyWindowMode(m_fullScreen);
    if (!m_device->Reset())
        return m_device->TestCooperativeLevel() != DeviceStatus::Lost;
    AfterReset();
    return true;
}

bool CDevice::EndFrame()
{
    if (!m_device)
        return true;
    if (m_device->TestCooperativeLevel() == DeviceStatus::NotReset)
        SetMode(m_fullScreen, 1);
    if (m_sceneOpen) {
        m_device->EndScene();
        m_sceneOpen = false;
    }
    m_device->Present();
    return true;
}

uint32_t CDevice::ClearColour() const
{
    uint32_t colour = kClearBlack;
    if (IsKeyDown(kKeyLeft))
        colour |= kClearBlue;
    if (IsKeyDown(kKeyRight))
        colour |= kClearGreen;
    return colour;
}

bool CDevice::BeginFrame()
{
    const bool keyboardRead = ReadKeyboard();
    const uint32_t colour = keyboardRead ? ClearColour() : kClearBlack;
    if (!m_device)
        return false;
    if (m_device->TestCooperativeLevel() != DeviceStatus::Ok)
        return true;
    m_sceneOpen = m_device->BeginScene();
    m_device->Clear(colour);
    return true;
}

bool CDevice::ReadKeyboard()
{
    if (!m_initialised)
        return false;
    // Reading needs the keyboard; it can be had back only while the window has the focus.
    if (!m_keyboardAcquired)
        m_keyboardAcquired = !m_window || m_window->HasFocus();
    return m_keyboardAcquired;
}

int CDevice::GetMouseState()
{
    if (m_pendingCount == 0) {
        std::memcpy(m_pending, m_queued, sizeof(bool) * static_cast<size_t>(m_queuedCount));
        m_pendingCount = m_queuedCount;
        m_queuedCount = 0;
        return 0;
    }
    // Any press in the batch counts: a quick second click whose release and press share a
    // batch with the first click's release still reaches the game.
    int state = 0;
    for (int i = 0; i < m_pendingCount; ++i)
        if (m_pending[i])
            state = 1;
    m_pendingCount = 0;
    return state;
}

void CDevice::Activate(int active)
{
    if (!active)
        ReleaseAllKeys();
    if (m_fullScreen || !m_window)
        return;
    if (active)
        m_window->Raise();
    m_keyboardAcquired = active != 0 && m_window->HasFocus();
}

void CDevice::RestoreDisplayMode()
{
    // Desktop full screen never changes the display mode; leaving it is enough.
    if (m_window && m_window->IsFullscreen())
        m_window->SetFullscreen(false);
}

void CDevice::OnKey(uint8_t keyCode, bool down)
{
    if (keyCode == 0)
        return;
    m_keys[keyCode] = down ? kKeyDownBit : 0;
    // A new press types whatever text follows it.
    m_keyChars[keyCode] = 0;
}

void CDevice::OnKeyText(uint8_t keyCode, const std::string& utf8)
{
    if (keyCode == 0 || !IsKeyDown(keyCode) || utf8.empty())
        return;
    const std::string narrow = Utf16ToWindows1252(Utf8ToUtf16(utf8));
    // A character the code page lacks types nothing rather than a question mark.
    const bool lacking = narrow[0] == '?' && utf8[0] != '?';
    m_keyChars[keyCode] = lacking ? '\0' : narrow[0];
}

void CDevice::OnMouseButton(int button, bool down)
{
    if (button != kRightButton || m_queuedCount >= kMouseBufferSize)
        return;
    m_queued[m_queuedCount++] = down;
}

void CDevice::ReleaseAllKeys()
{
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_keyChars, 0, sizeof(m_keyChars));
}
