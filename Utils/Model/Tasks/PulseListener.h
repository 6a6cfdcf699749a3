#pragma once

class SynchronizedPulser;

// Told every change of a synchronized pulser's pulse, on the UI thread.
class PulseListener {
public:
    virtual ~PulseListener() = default;
    virtual void pulseStateChanged(SynchronizedPulser& pulser, bool on) = 0;

protected:
    PulseListener() = default;
    PulseListener(const PulseListener&) = default;
    PulseListener& operator=(const PulseListener&) = default;
};
