#pragma once

#include <vector>

class IRenderDevice;
struct RenderIndexBuffer;

// The six indices of each of the 500 quads are the same for every particle system: one index
// buffer per device serves them all. It is made on the first Acquire and released with the last
// user, so a device reset (every system releases its objects) finds none left.
class CQuadIndexBuffers {
public:
    CQuadIndexBuffers() = default;
    CQuadIndexBuffers(const CQuadIndexBuffers&) = delete;
    CQuadIndexBuffers& operator=(const CQuadIndexBuffers&) = delete;

    // The device's filled buffer, one user more; null (no user counted) when it cannot be made
    // or filled.
    RenderIndexBuffer* Acquire(IRenderDevice* device);
    // One user fewer; the last releases the buffer.
    void Release(IRenderDevice* device);
    int Users(const IRenderDevice* device) const;

private:
    struct Shared {
        IRenderDevice* device;
        RenderIndexBuffer* buffer;
        int users;
    };
    std::vector<Shared> m_shared;
};
