// How far a chain has come: the launcher favours the front balls' colours as a chain nears its
// well.
#include <cmath>

#include "chain/ball/ball.h"
#include "chain/cool_chain/cool_chain.h"

float CCoolChain::FrontProgress() const {
  const float length = PathLength();
  if (!(length > 0.0f)) return 0.0f;
  float d = last ? last->distance : -1000.0f;
  // A boss chain's front wraps round its path: taken down into (0, length].
  if (d > length) {
    d = std::fmod(d, length);
    if (d == 0.0f) d = length;
  }
  if (!(d > 0.0f)) return 0.0f;
  return d / length;
}
