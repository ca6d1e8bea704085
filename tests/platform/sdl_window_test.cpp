#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/key_codes.h"
#include "platform/sdl_window.h"

namespace {

TEST(KeyCodes, ScancodesMapToTheGamesCodes)
{
    struct Case {
        SDL_Scancode scancode;
        uint8_t code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02},      {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F}, {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_P, 0x19},      {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_L, 0x26},      {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_M, 0x32},
        {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F10, 0x44},
        {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_RCTRL, 0x9D},  {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_HOME, 0xC7},
        {SDL_SCANCODE_END, 0xCF},    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(KeyCodeFromScancode(-5), 0);
    EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowOptions options;
        options.vsync = false;
        window = SdlWindow::Create(options, &error);
        if (!window)
            GTEST_SKIP() << "no OpenGL window here: " << error;
        // Without vsync asked for, nothing holds the loop back (the harness's fixed clock).
        ASSERT_EQ(window->PacedFramesPerSecond(), 0);
        WindowEvent drained;
        while (window->PollEvent(drained)) {
        }
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::unique_ptr<SdlWindow> window;
    std::string error;
};

TEST_F(SdlWindowTest, TranslatesInputEvents)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    Push(key);
    key.key.repeat = 1;  // auto-repeat is dropped
    Push(key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 900;  // outside: clamped to the drawing area
    button.button.y = 20;
    Push(button);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA4");
    Push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    WindowEvent e;
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, WindowEvent::Type::Key);
    EXPECT_EQ(e.keyCode, kKeyLeft);
    EXPECT_TRUE(e.down);
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, WindowEvent::Type::MouseButton);
    EXPECT_EQ(e.button, 2);
    EXPECT_FALSE(e.down);
    EXPECT_EQ(e.x, 799);
    EXPECT_EQ(e.y, 20);
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, WindowEvent::Type::Text);
    EXPECT_EQ(e.text, "\xC3\xA4");
    ASSERT_TRUE(window->PollEvent(e));
    EXPECT_EQ(e.type, WindowEvent::Type::Close);
    EXPECT_FALSE(window->PollEvent(e));
}

TEST_F(SdlWindowTest, TextNamesTheKeyWhosePressTypedIt)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "@");
    Push(key);
    Push(text);
    Push(text);  // the system's repeat: no one press
    key.type = SDL_KEYUP;
    Push(key);
    Push(text);

    std::vector<WindowEvent> events;
    WindowEvent e;
    while (window->PollEvent(e))
        events.push_back(e);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].type, WindowEvent::Type::Text);
    EXPECT_EQ(events[1].keyCode, kKeyQ);
    EXPECT_EQ(events[2].keyCode, 0);
    EXPECT_EQ(events[4].keyCode, 0);
}

TEST_F(SdlWindowTest, PresentShowsThePictureAndReadPixelsGetsIt)
{
    IRenderDevice& device = window->Device();
    ASSERT_TRUE(device.BeginScene());
    device.Clear(0xFF123456);
    device.EndScene();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(device.ReadPixels(pixels));
    ASSERT_EQ(pixels.size(), 800u * 600u);
    EXPECT_EQ(pixels[0], 0xFF123456u);
    EXPECT_EQ(pixels.back(), 0xFF123456u);
    device.Present();
    EXPECT_EQ(device.TestCooperativeLevel(), DeviceStatus::Ok);
}

// SDL reports the size it asked for; the surface keeps the one it has (an offscreen surface, or
// an X window that no window manager resized for full screen). The picture follows the surface:
// drawn straight and whole, not letterboxed for a size it does not have.
TEST_F(SdlWindowTest, TheLetterboxFollowsTheDrawableTheWindowSystemHas)
{
    if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen")
        GTEST_SKIP() << "the offscreen driver keeps its surface size";
    SDL_SetWindowSize(window->Handle(), 1024, 768);
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GL_GetDrawableSize(window->Handle(), &sdlWidth, &sdlHeight);
    ASSERT_EQ(sdlWidth, 1024) << "SDL reports the requested size";
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    IRenderDevice& device = window->Device();
    ASSERT_TRUE(device.BeginScene());
    device.Clear(0xFF2040C0);
    device.EndScene();
    device.Present();
    // The surface keeps what was presented (an offscreen surface has one buffer).
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(device.ReadPixels(pixels));
    EXPECT_EQ(pixels.front(), 0xFF2040C0u);
    EXPECT_EQ(pixels.back(), 0xFF2040C0u);
}

// The offscreen driver accepts vsync, but its swaps show nothing and never wait: a loop that
// asked for vsync is held to 60 a second by the window itself from its first frame.
TEST(SdlWindow, AnOffscreenWindowPacesItsFramesFromTheStart)
{
    std::string error;
    const std::unique_ptr<SdlWindow> window = SdlWindow::Create(WindowOptions{}, &error);
    if (!window)
        GTEST_SKIP() << "no OpenGL window here: " << error;
    if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen")
        GTEST_SKIP() << "only the offscreen driver is known never to wait";
    EXPECT_EQ(window->PacedFramesPerSecond(), 60);
}

// Runs under Xvfb without a window manager (see tests/CMakeLists.txt). The sizes come from the
// X server's notices, not from a round trip per query, and not from SDL's own figures, which
// are what it asked for.
class SdlWindowOnX11 : public SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        if (!window)
            return;
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
            GTEST_SKIP() << "needs an X server (SDL_VIDEODRIVER=x11)";
    }

    // Events until the window reports the size (the server's notice comes when it comes).
    bool AwaitWindowSize(int width, int height)
    {
        for (int i = 0; i < 400; ++i) {
            WindowEvent e;
            while (window->PollEvent(e)) {
            }
            int w = 0, h = 0;
            window->WindowSize(w, h);
            if (w == width && h == height)
                return true;
            SDL_Delay(5);
        }
        return false;
    }
};

TEST_F(SdlWindowOnX11, SizesFollowTheServerNotSdl)
{
    ASSERT_TRUE(AwaitWindowSize(800, 600));
    SDL_SetWindowSize(window->Handle(), 640, 480);
    ASSERT_TRUE(AwaitWindowSize(640, 480));
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    int x = 0, y = 0;
    window->MapToDrawingArea(320, 240, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);

    // No window manager applies the request: the X window keeps its size.
    ASSERT_TRUE(window->SetFullscreen(true));
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(window->Handle(), &sdlWidth, &sdlHeight);
    EXPECT_TRUE(AwaitWindowSize(640, 480)) << "SDL says " << sdlWidth << " x " << sdlHeight;
    window->MapToDrawingArea(320, 240, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

}  // namespace
