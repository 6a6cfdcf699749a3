#include "Core/Model/Devices/Serialization/MaskedElemMessageProcessor.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <cstdint>

MaskedElemMessageProcessor::~MaskedElemMessageProcessor() = default;

void MaskedElemMessageProcessor::process(FireSystemElement& element, RecvStream& payload) const {
    std::uint8_t masked = 0;
    payload >> masked;
    if (masked == 0) {
        return;
    }
    auto* offline = dynamic_cast<OfflineState*>(element.getState());
    if (offline == nullptr) {
        // Only an offline element can be masked; a live one is left as it is.
        VAssertDoAssertion(u"MaskedElemMessageProcessor::process", __LINE__, "pState != NULL");
        return;
    }
    offline->setMasked(true);
}
