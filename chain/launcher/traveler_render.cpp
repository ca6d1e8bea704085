// Drawing the launcher: its flapping cradle, the marker of the next colour below its centre and,
// while the crosshair bonus is on, the aim line up to the first ball above it.
#include "chain/launcher/traveler.h"
#include "chain/picture_quad.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kCell = 16.0f;
// The aim line reaches from the launcher's centre to 54 px above the aim point.
constexpr float kAimBase = 587.0f;

int TrailingZeros(BallKind kind) {
  int n = 0;
  while (kind != 0 && (kind & 1u) == 0 && n < 6) {
    kind >>= 1;
    ++n;
  }
  return n;
}

}  // namespace

bool CTraveler::Render() {
  CDrawedObject::Render();
  const float row = kCell * static_cast<float>(TrailingZeros(nextKind));
  DrawPictureQuad(device, markerTexture, PictureQuad{-9, 7, -18, -2, 0, kCell, row, row + kCell}, color);
  if (GetPlayerInfo()->timedFlags & kBonusCrosshair) {
    const float length = kAimBase - aimHeight;
    // The picture repeats down the line from its top end (wrap addressing).
    DrawPictureQuad(device, aimTexture, PictureQuad{-5, 5, 0, length, 0, 10, 0, length}, color);
  }
  return true;
}
