#pragma once

#include "Utils/Model/Tasks/PulsedControl.h"

#include <vector>

class PulseListener;

// The pulsed control that the blinking parts of the user interface share, so that every
// LED, icon and alarm indication blinks in step. It runs only while it has listeners: the
// first listener starts it with the pulse on and is told at once, removing the last stops
// its timer. Listeners are not owned and must be removed before the pulser goes.
class SynchronizedPulser : public PulsedControl {
public:
    SynchronizedPulser() = default;
    ~SynchronizedPulser() override;

    // A listener already registered is reported and not added twice.
    void addPulseListener(PulseListener& listener);
    // A listener not registered is reported and nothing changes.
    void removePulseListener(PulseListener& listener);

protected:
    void update() override;
    bool isActive() const override;

private:
    std::vector<PulseListener*> m_listeners;  // in order of registration
};
