/*
 * Supplies the time sources behind IClock and holds a frame loop to a rate on top of them. The
 * pacer reads the counter once per Wait() and reckons in that counter's own ticks, so it runs
 * alike on real and fixed-step time. While it watches, Wait() only hands its reading to Watch(),
 * which can switch pacing on for good.
 */
#include "platform/clock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

class CSdlClock : public IClock {
public:
    uint64_t Counter() override { return SDL_GetPerformanceCounter(); }
    uint64_t Frequency() override { return SDL_GetPerformanceFrequency(); }
    void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
};

int64_t Ticks(double seconds)
{
    return static_cast<int64_t>(std::llround(seconds * static_cast<double>(CFixedStepClock::kFrequency)));
}

}  // namespace

IClock& SystemClock()
{
    static CSdlClock clock;
    return clock;
}

CFixedStepClock::CFixedStepClock(double stepSeconds)
{
    SetStepSeconds(stepSeconds);
}

uint64_t CFixedStepClock::Counter()
{
    // Unsigned addition wraps, so a negative step moves the time back by its exact size.
    m_now += static_cast<uint64_t>(m_step);
    return m_now;
}

void CFixedStepClock::Sleep(uint32_t milliseconds)
{
    m_slept += milliseconds;
    ++m_sleepCalls;
    m_now += static_cast<uint64_t>(milliseconds) * (kFrequency / 1000);
}

void CFixedStepClock::SetStepSeconds(double stepSeconds)
{
    m_step = Ticks(stepSeconds);
}

void CFixedStepClock::Advance(double seconds)
{
    m_now += static_cast<uint64_t>(Ticks(seconds));
}

CFramePacer::CFramePacer(IClock& clock, int framesPerSecond, Start start)
    : m_clock(clock),
      m_framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 60),
      m_interval(std::max<uint64_t>(1, clock.Frequency() / static_cast<uint64_t>(m_framesPerSecond))),
      m_pacing(start == Start::Pacing)
{
}

void CFramePacer::Wait()
{
    const uint64_t now = m_clock.Counter();
    if (!m_pacing) {
        Watch(now);
        return;
    }
    if (m_due == 0 || now >= m_due + m_interval) {
        m_due = now + m_interval;
        return;
    }
    if (now < m_due) {
        // Rounds down: with 5500 microsecond ticks left it asks for 5 ms.
        const uint64_t milliseconds = (m_due - now) * 1000 / m_clock.Frequency();
        if (milliseconds > 0)
            m_clock.Sleep(static_cast<uint32_t>(milliseconds));
    }
    // Counted from the old due time, not from now, so small waking errors do not add up.
    m_due += m_interval;
}

void CFramePacer::Watch(uint64_t now)
{
    if (!m_watchStarted) {
        m_watchStarted = true;
        m_blockStart = now;
        return;
    }
    if (++m_framesInBlock < kWatchedFrames)
        return;
    // At 16666 ticks a frame, 60 frames are due in 999960; a block under 937462.5 turns pacing on.
    if ((now - m_blockStart) * 16 < m_interval * kWatchedFrames * 15) {
        m_pacing = true;
        m_due = now + m_interval;
    }
    m_blockStart = now;
    m_framesInBlock = 0;
}
