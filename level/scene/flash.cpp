/*
 * Draws a picture whose alpha is worked out from the clock at each drawing, so no fade state is
 * kept.
 */
#include "level/scene/flash.h"

#include <cmath>

#include "level/scene/background.h"
#include "level/scene/background_part.h"

bool CFlash::Init(CFlashDesc desc)
{
    const bool result = PlacePicture(*this, desc.path, desc.x, desc.y, desc.w, desc.h);
    description = std::move(desc);
    return result;
}

float CFlash::AlphaAt(float time, float onTime, float offTime)
{
    const float cycle = onTime + offTime;
    if (!(onTime > 0.0f) || !(cycle > 0.0f) || offTime < 0.0f)
        return 1.0f;
    const float ratio = time / cycle;
    const float p = ratio - std::floor(ratio);
    const float a = onTime / cycle;
    // With on 1 and off 3, time 2.5 gives p 0.625, a 0.25 and alpha 0.5. Off 0 makes a 1, so the
    // division below is not reached.
    if (p <= a)
        return 1.0f - p / a;
    return (p - a) / (offTime / cycle);
}

bool CFlash::Render()
{
    SetAlpha(AlphaAt(localClock, description.onTime, description.offTime));
    return RenderWrapped(*this);
}
