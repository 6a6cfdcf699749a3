#pragma once

#include "Utils/Model/VParam/VParam.h"

// Counts the change notifications of the parameters it listens to.
class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++calls; }
    int calls = 0;
};
