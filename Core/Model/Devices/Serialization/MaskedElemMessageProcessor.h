#pragma once

#include "Core/Model/Devices/Serialization/ElementMessageProcessor.h"

// The masked-state packet: one bool byte. A non-zero byte masks the element's offline
// state; a zero byte changes nothing (an element read from a stream starts unmasked).
class MaskedElemMessageProcessor : public ElementMessageProcessor {
public:
    MaskedElemMessageProcessor() = default;
    ~MaskedElemMessageProcessor() override;

    // Raises RecvStreamException for an empty payload.
    void process(FireSystemElement& element, RecvStream& payload) const override;
};
