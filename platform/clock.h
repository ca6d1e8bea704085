#pragma once

#include <cstdint>

// Where the frame loop gets its time and how it waits. The game uses the system clock; tests
// and the headless harness use a fixed step so that every run sees the same times.
class IClock {
public:
    virtual ~IClock() = default;
    virtual uint64_t Counter() = 0;
    virtual uint64_t Frequency() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The high-resolution counter of the machine; Sleep really waits.
IClock& SystemClock();

// Every Counter() read moves the time on by one step; Sleep moves it on by the time slept
// without waiting, and counts it.
class CFixedStepClock : public IClock {
public:
    static constexpr uint64_t kFrequency = 1000000;  // microsecond ticks

    explicit CFixedStepClock(double stepSeconds = 1.0 / 60.0);

    uint64_t Counter() override;
    uint64_t Frequency() override { return kFrequency; }
    void Sleep(uint32_t milliseconds) override;

    void SetStepSeconds(double stepSeconds);
    // Moves the time by a signed amount at once (a negative one makes the next step negative).
    void Advance(double seconds);
    uint64_t SleptMilliseconds() const { return m_slept; }
    uint32_t SleepCalls() const { return m_sleepCalls; }

private:
    uint64_t m_now = kFrequency;  // not 0, so a step back stays representable
    int64_t m_step = 0;
    uint64_t m_slept = 0;
    uint32_t m_sleepCalls = 0;
};

// Holds a loop to a frame rate when the display cannot (no vsync): after each frame it waits out
// what is left of that frame's share of a second. A loop that falls more than a frame behind
// starts counting afresh instead of racing to catch up.
//
// Some drivers accept vsync and then do not wait at all: a watching pacer only measures, and
// starts pacing once a run of frames went by in less than 15/16 of the time the display needs
// (swaps that really wait can run ahead by a queued frame or two, never by four).
class CFramePacer {
public:
    enum class Start { Pacing, Watching };
    static constexpr int kWatchedFrames = 60;

    CFramePacer(IClock& clock, int framesPerSecond, Start start = Start::Pacing);

    // Once per frame, after presenting it.
    void Wait();
    int FramesPerSecond() const { return m_framesPerSecond; }
    bool Pacing() const { return m_pacing; }

private:
    void Watch(uint64_t now);

    IClock& m_clock;
    int m_framesPerSecond;
    uint64_t m_interval;
    bool m_pacing;
    uint64_t m_due = 0;
    bool m_watchStarted = false;
    uint64_t m_blockStart = 0;
    int m_framesInBlock = 0;
};
