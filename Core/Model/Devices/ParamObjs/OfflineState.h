#pragma once

#include "Core/Model/Devices/ParamObjs/ElementState.h"

// The state of an element of an offline model: one read from a configuration file or kept
// in a site model. Such an element may be masked: serialisers that carry the masking
// write the flag with the element, the others leave masked elements out.
class OfflineState : public ElementState {
public:
    explicit OfflineState(const ElementStateMachine& machine);
    ~OfflineState() override;

    // Starts unmasked, whatever this state is.
    std::unique_ptr<ElementState> clone() const override;
    const char* getTypeName() const override { return "OfflineState"; }
    bool isMasked() const override { return m_masked; }
    bool isSynchronized() const override { return false; }

    void setMasked(bool masked) { m_masked = masked; }

protected:
    // For the offline states of other models, which derive from this one.
    OfflineState(const ElementStateMachine& machine, int status, std::uint32_t capabilities);
    OfflineState(const OfflineState& other);

private:
    bool m_masked = false;
};
