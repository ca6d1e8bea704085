/*
 * Shares one filled quad index buffer per device by counting its users. Acquire finds or makes the
 * device's entry, and Release drops it with the last user. Each successful Acquire needs one
 * Release with the same device.
 */
#include "particles/quad_index_buffer.h"

#include <algorithm>

#include "particles/particle_simulation.h"
#include "platform/render_device.h"

RenderIndexBuffer* CQuadIndexBuffers::Acquire(IRenderDevice* device)
{
    auto it = std::find_if(m_shared.begin(), m_shared.end(), [&](const Shared& s) { return s.device == device; });
    if (it != m_shared.end()) {
        ++it->users;
        return it->buffer;
    }
    RenderIndexBuffer* buffer = device->CreateIndexBuffer(CParticleSimulation::kIndexCount);
    if (buffer == nullptr)
        return nullptr;
    uint16_t* indices = device->LockIndexBuffer(buffer);
    if (indices == nullptr) {
        // Unfilled indices must never be drawn.
        device->ReleaseIndexBuffer(buffer);
        return nullptr;
    }
    FillQuadIndices(indices);
    device->UnlockIndexBuffer(buffer);
    // Listed only once filled, so after a failure the next Acquire starts afresh.
    m_shared.push_back(Shared{device, buffer, 1});
    return buffer;
}

void CQuadIndexBuffers::Release(IRenderDevice* device)
{
    auto it = std::find_if(m_shared.begin(), m_shared.end(), [&](const Shared& s) { return s.device == device; });
    // An unknown device is ignored. With two users the count falls to 1 and the buffer stays.
    if (it == m_shared.end() || --it->users > 0)
        return;
    device->ReleaseIndexBuffer(it->buffer);
    m_shared.erase(it);
}

int CQuadIndexBuffers::Users(const IRenderDevice* device) const
{
    auto it = std::find_if(m_shared.begin(), m_shared.end(), [&](const Shared& s) { return s.device == device; });
    return it != m_shared.end() ? it->users : 0;
}
