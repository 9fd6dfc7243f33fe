/*
 * Steps an oscillator and a mover by call count rather than time, and gives the rectangle and
 * random-number helpers used with them. An Oscillator keeps a phase between -amplitude and
 * +amplitude, one unit per step(), and turns it into a signed swing around its base.
 */
#include "engine/Motion.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Oscillator::Oscillator(int base, int amplitude, float exponent, float scale, int startStep)
    : base_(static_cast<float>(base)), phase_(0), amplitude_(amplitude), exponent_(exponent),
      scale_(scale), direction_(1), value_(0.0f)
{
    // An amplitude of 0 would divide by zero; the smallest wave is one step.
    if (amplitude_ < 1)
        amplitude_ = 1;
    // startStep splits into whole quarter waves q and a remainder r. The quarters are: rising from
    // 0, falling from +amplitude, falling from 0, and rising from -amplitude. Amplitude 10,
    // startStep 25: q 2, r 5, so the phase is -5, falling.
    int q = startStep / amplitude_;
    int r = startStep % amplitude_;
    switch (q % 4) {
    case 0:
        phase_ = r;
        direction_ = 1;
        break;
    case 1:
        phase_ = amplitude_ - r;
        direction_ = -1;
        break;
    case 2:
        phase_ = -r;
        direction_ = -1;
        break;
    default:
        phase_ = r - amplitude_;
        direction_ = 1;
        break;
    }
}

void Oscillator::step()
{
    phase_ += direction_;
    if (phase_ >= amplitude_)
        direction_ = -1;
    if (phase_ <= -amplitude_)
        direction_ = 1;
    // The swing is largest at phase 0 and zero at either end. Amplitude 10, exponent 2, scale 8,
    // phase 5 gives (1 - 0.25) * 8 = 6, made negative while falling.
    double ratio = static_cast<double>(std::abs(phase_)) / amplitude_;
    value_ = static_cast<float>((1.0 - pow(ratio, exponent_)) * scale_);
    if (direction_ == -1)
        value_ = -value_;
}

int Oscillator::getValue() const
{
    return static_cast<int>(base_ + value_);
}

LinearMover::LinearMover(float x, float y, float dx, float dy, int period)
    : x_(x), y_(y), dx_(dx), dy_(dy), period_(period < 1 ? 1 : period), counter_(0)
{
}

void LinearMover::step()
{
    // Period 3 moves on calls 1, 4, 7 and so on.
    if (counter_ == 0) {
        x_ += dx_;
        y_ += dy_;
    }
    counter_ = (counter_ + 1) % period_;
}

DirtyRect intersection(const DirtyRect& a, const DirtyRect& b)
{
    const int32_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int32_t right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // a {0,0,10,10} and b {5,5,10,10} give {5,5,5,5}; when they are apart, the width or height is
    // clamped to 0.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

DirtyRect rectUnion(const DirtyRect& a, const DirtyRect& b)
{
    // The bounding box, which also covers any gap between the two.
    DirtyRect u;
    u.x = std::min(a.x, b.x);
    u.y = std::min(a.y, b.y);
    u.w = std::max(a.x + a.w, b.x + b.w) - u.x;
    u.h = std::max(a.y + a.h, b.y + b.h) - u.y;
    return u;
}

float randomFloat(float lo, float hi)
{
    float span = hi - lo;
    return static_cast<float>(lo + gameRand() / 32767.0 * span);
}

int randomInt(float lo, float hi)
{
    // Truncates toward zero, so randomInt(0, 3) gives 3 only when the random number is 32767.
    return static_cast<int>(randomFloat(lo, hi));
}
