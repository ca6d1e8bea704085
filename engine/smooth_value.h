#pragma once

#include <cstdint>

// Every smooth value in existence is listed in one registry and stepped once a frame by
// UpdateAll, wherever it lives. The registry holds addresses: copies and moves register the new
// object, assignment keeps both where they are, destruction unregisters.
class CBaseSmoothValue {
public:
    CBaseSmoothValue();
    CBaseSmoothValue(const CBaseSmoothValue&);
    CBaseSmoothValue& operator=(const CBaseSmoothValue&) { return *this; }
    virtual ~CBaseSmoothValue();

    virtual void Update() = 0;

    // Once a frame with the game clock; the values step by the previous frame's delta.
    static void UpdateAll(float time);
    // The step every Update of this frame uses.
    static float FrameDelta();
    static bool IsRegistered(const CBaseSmoothValue* value);
    // Back to the state at program start (clock only; registered values stay registered).
    static void ResetClock();

private:
    static float s_frameDelta;
    static float s_lastTime;
    static float s_timeBefore;
};

// A value that glides toward its target by speed per 0.02 s of frame delta.
template <typename T>
class TSmoothValue : public CBaseSmoothValue {
public:
    enum : uint32_t { kIdle = 0, kFalling = 1, kRising = 2 };

    TSmoothValue() = default;
    TSmoothValue(const TSmoothValue&) = default;
    TSmoothValue& operator=(const TSmoothValue&) = default;

    T SetTarget(const T& t)
    {
        target = t;
        mode = value < t ? kRising : kFalling;
        return value;
    }

    void Reset(const T& v)
    {
        value = v;
        target = v;
        mode = kFalling;
    }

    void Update() override
    {
        const T step = static_cast<T>(FrameDelta() / 0.02f * speed);
        if (mode == kRising) {
            if (target <= value) {
                mode = kIdle;
                return;
            }
            value = value + step;
            if (value > target)
                value = target;
        } else if (mode == kFalling) {
            if (target >= value) {
                mode = kIdle;
                return;
            }
            value = value - step;
            if (value < target)
                value = target;
        }
    }

    T value = 0;
    T target = 0;
    uint32_t mode = kIdle;
    T speed = static_cast<T>(0.01);
};

using CSmoothValue = TSmoothValue<float>;
