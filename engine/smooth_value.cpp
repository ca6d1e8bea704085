#include "engine/smooth_value.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed, so values with static storage may unregister at any point of the exit.
std::vector<CBaseSmoothValue*>& Registry()
{
    static auto* registry = new std::vector<CBaseSmoothValue*>();
    return *registry;
}

}  // namespace

float CBaseSmoothValue::s_frameDelta = 0.0f;
float CBaseSmoothValue::s_lastTime = 0.0f;
float CBaseSmoothValue::s_timeBefore = 0.0f;

CBaseSmoothValue::CBaseSmoothValue()
{
    Registry().push_back(this);
}

CBaseSmoothValue::CBaseSmoothValue(const CBaseSmoothValue&)
{
    Registry().push_back(this);
}

CBaseSmoothValue::~CBaseSmoothValue()
{
    auto& registry = Registry();
    auto it = std::find(registry.begin(), registry.end(), this);
    if (it != registry.end())
        registry.erase(it);
}

void CBaseSmoothValue::UpdateAll(float time)
{
    float delta = s_lastTime - s_timeBefore;
    if (delta > 10.0f)
        delta = 0.0f;
    s_frameDelta = delta;
    s_timeBefore = s_lastTime;
    s_lastTime = time;
    // By index: an update that makes a new value must not invalidate the walk.
    auto& registry = Registry();
    for (size_t i = 0; i < registry.size(); ++i)
        registry[i]->Update();
}

float CBaseSmoothValue::FrameDelta()
{
    return s_frameDelta;
}

bool CBaseSmoothValue::IsRegistered(const CBaseSmoothValue* value)
{
    const auto& registry = Registry();
    return std::find(registry.begin(), registry.end(), value) != registry.end();
}

void CBaseSmoothValue::ResetClock()
{
    s_frameDelta = 0.0f;
    s_lastTime = 0.0f;
    s_timeBefore = 0.0f;
}
