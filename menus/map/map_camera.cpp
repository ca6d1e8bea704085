// World map: the camera over the three screens, its arrows and the scrolling at the edges.
#include <algorithm>
#include <cmath>

#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/map/map_mode.h"

namespace {

constexpr int32_t kArrowHeld = 10;

bool Shown(const CItemMenu* arrow)
{
    return arrow && arrow->enable && arrow->visible;
}

void ShowArrow(CItemMenu* arrow, bool shown)
{
    if (!arrow)
        return;
    arrow->enable = shown ? 1 : 0;
    arrow->visible = shown ? 1 : 0;
    arrow->state = 0;
}

}  // namespace

// Layers 0..15 scroll; the panel, buttons, overlay, dialogs and cursor above them do not.
// The layers move by whole pixels: the strips draw wrapped, and between pixels each strip's
// edge would blend with its own opposite edge, a seam where two strips meet.
void CMapMode::SetCamera(float x)
{
    m_cameraX = x;
    const float drawn = std::round(x);
    m_objectManager->SetViewOffset(0, drawn, 0.0f);
    m_objectManager->SetViewOffset(1, drawn, 0.0f);
}

void CMapMode::UpdateArrows()
{
    ShowArrow(m_leftArrow.Get(), m_cameraX > 1.0f);
    ShowArrow(m_rightArrow.Get(), m_cameraX < static_cast<float>(m_mapRightEdge) - 800.0f);
}

// The speed factor rises slowly at the edge; leaving it stops the camera at once.
void CMapMode::EdgeScroll()
{
    const int mouseX = m_frame ? m_frame->mouseX : 400;
    CItemMenu* right = m_rightArrow.Get();
    CItemMenu* left = m_leftArrow.Get();
    const float step = m_frameDelta * kScrollPixelsPerSecond;
    if (mouseX > kEdgeRight && Shown(right)) {
        m_scrollSpeed.SetTarget(kMaxScrollFactor);
        right->state = kArrowHeld;
        SetCamera(m_cameraX + step * m_scrollSpeed.value);
    } else if (mouseX < kEdgeLeft && Shown(left)) {
        m_scrollSpeed.SetTarget(kMaxScrollFactor);
        left->state = kArrowHeld;
        SetCamera(std::max(0.0f, m_cameraX - step * m_scrollSpeed.value));
    } else {
        m_scrollSpeed.SetTarget(0.0f);
    }
}
