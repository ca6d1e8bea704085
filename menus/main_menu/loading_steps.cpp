/*
 * Turns the loading counter and the game time into positions and alphas, keeping no state of its
 * own.
 */
#include "menus/main_menu/loading_steps.h"

#include <algorithm>
#include <cmath>

namespace loading_steps {

namespace {
constexpr int kSoundSteps = 18;
constexpr int kExpectedSounds = 100;
}  // namespace

int CounterAfterSound(int loaded)
{
    if (loaded < 0)
        return kSceneStep;
    // With 50 sounds loaded, 50 * 18 / 100 gives 9 and the counter becomes 45.
    return kPictures + std::min(loaded * kSoundSteps / kExpectedSounds, kSoundSteps);
}

FlaskBars FlaskBarsAt(int counter)
{
    FlaskBars bars;
    // At counter 20 the width is 100 and the centre 310, which puts the left edge at 260.
    bars.x = 400.0f - static_cast<float>(kDone - counter) * 2.5f;
    bars.width = 5.0f * static_cast<float>(counter);
    bars.fullAlpha = std::clamp(static_cast<float>(counter) / kSceneStep, 0.0f, 1.0f);
    bars.emptyAlpha = std::clamp(1.0f - static_cast<float>(counter) / kSceneStep, 0.0f, 1.0f);
    return bars;
}

float PromptPulse(float gameTime)
{
    const float t = gameTime * 1.5f;
    // Only the fraction counts: at time 0.4, t is 0.6 and the alpha 3 - 2.4 = 0.6.
    const float f = t - std::trunc(t);
    if (f < 0.25f)
        return 4.0f * f;
    if (f < 0.5f)
        return 1.0f;
    if (f < 0.75f)
        return 3.0f - 4.0f * f;
    return 0.0f;
}

}  // namespace loading_steps
