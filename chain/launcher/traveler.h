#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "chain/ball_kind.h"
#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/texture_record.h"

class CBall;
struct FrameInfo;

// The launcher (factory type 6, layer 12): the winged cradle at the bottom of the play field
// that follows the mouse, holds the ball to shoot and shows the colour after it. A left press
// in the shooting zone sends the ball straight up, a right press swaps the two colours; while
// the ball flies the launcher moves it, tests it against the chains' balls and resolves a hit
// (traveler_hits.cpp). Its colours come from those left in the chains (traveler_colours.cpp).
//
// The ball on the launcher is an ordinary CBall of the scene, not owned: after a hit it belongs
// to a chain or dies, after a miss the launcher kills it. The launcher keeps it through a
// checked handle.
class CTraveler : public CDrawedObject {
 public:
  // The launcher's state word.
  enum State : int32_t { kReady = 0, kFlying = 1, kHeld = 2 };

  static constexpr float kRestY = 533.0f;
  static constexpr float kCradleHeight = 23.0f;  // the ball rests this far above the centre
  static constexpr float kFlightSpeed = 1000.0f;
  static constexpr int kLayer = 12;
  static constexpr int kFlightLayer = 13;
  static constexpr const char* kPicture = "Graphics\\Begun.jpg";
  static constexpr const char* kMarkerPicture = "Graphics\\begun_shar.tga";
  static constexpr const char* kAimPicture = "Graphics\\pricel.tga";

  explicit CTraveler(CObjectManager* owner);
  ~CTraveler() override;

  // Sets the launcher up at the bottom of the screen and loads its first ball; returns 1.
  int32_t Init();
  MessageRecord* Update(FrameInfo* frame) override;
  bool Render() override;

  void LoadNextBall();
  // Always a plain colour (1 shifted left by 0..6).
  BallKind ChooseNextColour();
  void SwapBalls();
  void ApplyBonusKind(BonusId id);
  void CollectChainColours();
  void ReviseBallColours();

  // Hits (traveler_hits.cpp).
  bool CheckCollisions();
  bool InReach(float x, float y) const;
  // Resolves the flying ball's touch of the ball; always 1.
  int32_t HitBall(CBall* hit, int32_t unused = 0);
  // The shake of an activated bonus ball of that exact kind, stronger with its upgrade level.
  void StartBonusShake(BallKind kind, int32_t unused = 0);

  CBall* Ball() const;
  // Shooting is open here: above the bottom panel or between and beside its buttons.
  static bool InShootingZone(int32_t mouseX, int32_t mouseY);

  float phase = 0.0f;  // the flap clock, 0..120
  int32_t swapLatch = 0;
  BallKind currentKind = 1;
  BallKind nextKind = 1;
  ObjectHandle<CBall> ball;
  float flightX = 0.0f;
  float flightDistance = 0.0f;
  float previousBallX = 0.0f, previousBallY = 0.0f;
  float flightSpeed = kFlightSpeed;
  TextureRecord markerTexture;
  TextureRecord aimTexture;
  BonusId nextShotBonus = 0;  // the player record's, taken every frame
  uint32_t timedFlags = 0;    // likewise: 1 stop, 2 crosshair, 4 rollback
  BonusId appliedBonus = 0;   // the next-shot bonus last given to the ball
  float aimHeight = 32.0f;
  std::vector<int> colours[2];      // per chain slot, rear to front
  std::vector<int> slot0Colours;    // distinct, ascending
  std::vector<CBall*> candidates;   // this frame's touched balls
  int32_t colourCycle = 0;
  int32_t lastWholePhase = -1;  // "VSMAH" plays once as the whole phase reaches 0, 20 or 40
  // The launcher's dice (tests script them); 0..32767.
  std::function<int()> random;

 private:
  void Animate();
  void TakeShot(const FrameInfo& frame);
  void TakeSwap(const FrameInfo& frame);
  void PlaceBall();
  // One frame of flight; true when the update ends with it (a hit or the ball left the top).
  bool Fly();
  void UpdateAimHeight();
  float FlightFactor() const;
  // The shot offered to the ball (and, when refused, to its neighbour); tried balls end it.
  void Resolve(CBall* shot, CBall* hit, std::vector<CBall*>& tried);
  bool HasColour(int colour) const;
};

// a lies lower on the screen than b (nearer the launcher): the order of the hit candidates.
bool BallLowerOnScreen(const CBall* a, const CBall* b);

// What the level mode publishes each frame about its launcher: position, ball colour, handle.
void PublishLauncher(FrameInfo& frame, CTraveler* launcher);
