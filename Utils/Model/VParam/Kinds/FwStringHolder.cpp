#include "Utils/Model/VParam/Kinds/FwStringHolder.h"

void FwStringHolder::assign(const StringHolder& other) {
    if (const auto* shared = dynamic_cast<const FwStringHolder*>(&other)) {
        m_text = shared->m_text;  // same entry, no lookup
        return;
    }
    m_text = other.getValue();
}
