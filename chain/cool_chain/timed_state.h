#pragma once

#include <cstdint>

// A state of the chain that runs for a while (stop, blocked, gold, speed override). Its clock
// runs every frame whether the state is on or not; the state ends in the first frame whose
// clock is strictly past start + duration.
struct TimedState {
  bool active = false;
  float start = 0.0f;
  float duration = 0.0f;
  float clock = 0.0f;

  void Begin(float seconds) {
    active = true;
    start = clock;
    duration = seconds;
  }
  // Advances the clock; true when the state ended in this step.
  bool Advance(float dt) {
    clock += dt;
    if (active && clock > start + duration) {
      active = false;
      return true;
    }
    return false;
  }
};
