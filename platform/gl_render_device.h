#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render_device.h"

// The OpenGL drawing device: the fixed-function state of IRenderDevice emulated by one small
// shader pair over an OpenGL 3.3 core (or OpenGL ES 3) context. An 800 x 600 window is drawn
// into directly; any other drawable gets an 800 x 600 off-screen picture that Present scales,
// letterboxed, into it.

// What the device needs from the window whose context is current.
class IGlSurface {
public:
    virtual ~IGlSurface() = default;
    virtual void SwapBuffers() = 0;
    // Size of the window's drawable in pixels.
    virtual void DrawableSize(int& width, int& height) const = 0;
};

class GlRenderDevice : public IRenderDevice {
public:
    // Simulated device troubles (tests and the headless harness): a loss makes every draw do
    // nothing until SimulateRestore; then the device waits for Reset.
    virtual void SimulateLoss() = 0;
    virtual void SimulateRestore() = 0;
    // The window changed the display mode: the device waits for Reset.
    virtual void NotifyModeChange() = 0;
    // Bytes of texture storage the device holds now.
    virtual size_t TextureStorageBytes() const = 0;
    // "OpenGL <version> on <renderer>".
    virtual std::string Describe() const = 0;
};

// Needs the window's OpenGL context to be current. Null with a reason when a function or the
// shaders are missing.
std::unique_ptr<GlRenderDevice> CreateGlRenderDevice(IGlSurface& surface, bool gles, std::string* error);

// Where the 800 x 600 picture goes in a drawable of the given size: the largest rectangle of
// its shape, centred.
struct LetterboxRect {
    int x = 0;
    int y = 0;
    int width = IRenderDevice::kWidth;
    int height = IRenderDevice::kHeight;
};
LetterboxRect ComputeLetterbox(int drawableWidth, int drawableHeight);
