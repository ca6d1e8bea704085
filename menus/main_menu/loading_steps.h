#pragma once

// The loading screen's arithmetic: the counter runs 0..35 over the pictures, 36..54 over the
// sound list (18 steps for about 100 entries), 55 for the scene and stops at 56.
namespace loading_steps {

inline constexpr int kPictures = 36;
inline constexpr int kSceneStep = 55;
inline constexpr int kDone = 56;
inline constexpr float kFlaskY = 401.0f;

// The counter after a sound step, given what LoadNext returned (entries loaded so far, -1 at
// the end of the list). A longer list waits at 54 until it ends.
int CounterAfterSound(int loaded);

// Where the two flask bars stand after a step: their left edge stays at 260 while they grow
// to the right, the full bar fading in over the empty one.
struct FlaskBars {
    float x = 0.0f;  // centre
    float width = 0.0f;
    float emptyAlpha = 0.0f;
    float fullAlpha = 0.0f;
};
FlaskBars FlaskBarsAt(int counter);

// The start prompt's alpha: a quarter of its 2/3 s period fading in, a quarter on, a quarter
// fading out, a quarter off.
float PromptPulse(float gameTime);

}  // namespace loading_steps
