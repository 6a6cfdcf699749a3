#include "Utils/Model/VParam/Enum/StringArrayMapper.h"

#include <algorithm>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/MapperSupport.h"

StringArrayMapper::StringArrayMapper(std::int32_t firstValue) : m_firstValue(firstValue) {}

StringArrayMapper::StringArrayMapper(const std::int32_t* ids, std::int32_t count, std::int32_t firstValue)
    : m_firstValue(firstValue) {
    if (ids == nullptr) {
        VAssertDoAssertion(u"StringArrayMapper::StringArrayMapper", __LINE__, "ids != NULL");
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        add(ids[i]);
    }
}

StringArrayMapper::StringArrayMapper(const char16_t* const* strings, std::int32_t count, std::int32_t firstValue)
    : m_firstValue(firstValue) {
    if (strings == nullptr) {
        VAssertDoAssertion(u"StringArrayMapper::StringArrayMapper", __LINE__, "strings != NULL");
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        addString(strings[i]);
    }
}

StringArrayMapper::StringArrayMapper(const StringList& strings, std::int32_t firstValue)
    : m_firstValue(firstValue), m_strings(strings) {
    for (const auto& s : m_strings) {
        raiseMaxFieldLength(s);
    }
}

void StringArrayMapper::raiseMaxFieldLength(const InternationalString& text) {
    m_maxFieldLength = std::max(m_maxFieldLength, static_cast<std::int32_t>(text.size()));
}

void StringArrayMapper::appendText(InternationalString text) {
    raiseMaxFieldLength(text);
    m_strings.push_back(std::move(text));
}

void StringArrayMapper::add(std::int32_t stringId) { appendText(loadString(stringId)); }

void StringArrayMapper::addString(const char16_t* text) { appendText(InternationalString(text)); }

void StringArrayMapper::addStrings(const std::vector<const char16_t*>& texts) {
    m_strings.reserve(m_strings.size() + texts.size());
    for (const char16_t* t : texts) {
        addString(t);
    }
}

void StringArrayMapper::addStrings(const StringList& texts) {
    m_strings.insert(m_strings.end(), texts.begin(), texts.end());
    for (const auto& s : texts) {
        raiseMaxFieldLength(s);
    }
}

void StringArrayMapper::replaceString(std::int32_t value, const char16_t* text) {
    if (value < m_firstValue || value > getMax()) {
        VAssertDoAssertion(u"StringArrayMapper::replaceString", __LINE__, "false");
        return;
    }
    InternationalString& slot = m_strings[static_cast<std::size_t>(value - m_firstValue)];
    const bool wasLongest = static_cast<std::int32_t>(slot.size()) == m_maxFieldLength;
    slot = InternationalString(text);
    if (wasLongest) {
        m_maxFieldLength = 0;
        for (const auto& s : m_strings) {
            raiseMaxFieldLength(s);
        }
    } else {
        raiseMaxFieldLength(slot);
    }
}

InternationalString StringArrayMapper::loadString(std::int32_t stringId) { return loadMapperString(stringId); }

std::unique_ptr<StringMapper> StringArrayMapper::clone() const { return std::make_unique<StringArrayMapper>(*this); }

InternationalString StringArrayMapper::getString(std::int32_t value) const {
    const std::int64_t position = static_cast<std::int64_t>(value) - m_firstValue;
    if (position < 0 || position >= static_cast<std::int64_t>(m_strings.size())) {
        raiseMapperIntegerRange("StringArrayMapper", 197, 0, getSize() - 1, static_cast<std::int32_t>(position));
    }
    return m_strings[static_cast<std::size_t>(position)];
}

std::int32_t StringArrayMapper::getIndexOf(std::u16string_view text) const {
    const auto it = std::find(m_strings.begin(), m_strings.end(), text);
    if (it == m_strings.end()) {
        return -1;
    }
    return static_cast<std::int32_t>(it - m_strings.begin()) + m_firstValue;
}
