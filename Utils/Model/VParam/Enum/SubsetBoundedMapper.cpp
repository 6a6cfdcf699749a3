#include "Utils/Model/VParam/Enum/SubsetBoundedMapper.h"

#include <algorithm>

#include "Utils/Model/Base/VAssert.h"

SubsetBoundedMapper::SubsetBoundedMapper(const std::vector<std::int32_t>& ids, const StringMapper& mapper)
    : m_mapper(mapper), m_ids(ids) {
    if (m_ids.empty()) {
        VAssertDoAssertion(u"SubsetBoundedMapper::SubsetBoundedMapper", __LINE__, "!m_ids.empty()");
        return;
    }
    std::sort(m_ids.begin(), m_ids.end());
    if (m_ids.front() < mapper.getMin()) {
        VAssertDoAssertion(u"SubsetBoundedMapper::SubsetBoundedMapper", __LINE__, "m_ids.front() >= mapper.getMin()");
    }
    if (m_ids.back() > mapper.getMax()) {
        VAssertDoAssertion(u"SubsetBoundedMapper::SubsetBoundedMapper", __LINE__, "m_ids.back() <= mapper.getMax()");
    }
}

bool SubsetBoundedMapper::isInSubset(std::int32_t value) const {
    return std::binary_search(m_ids.begin(), m_ids.end(), value);
}

std::unique_ptr<StringMapper> SubsetBoundedMapper::clone() const {
    return std::make_unique<SubsetBoundedMapper>(*this);
}

InternationalString SubsetBoundedMapper::getString(std::int32_t value) const {
    return isInSubset(value) ? m_mapper.getString(value) : InternationalString();
}

std::int32_t SubsetBoundedMapper::getIndexOf(std::u16string_view text) const {
    const std::int32_t value = m_mapper.getIndexOf(text);
    return isInSubset(value) ? value : -1;
}

std::int32_t SubsetBoundedMapper::getMaxFieldLength() const { return m_mapper.getMaxFieldLength(); }

std::int32_t SubsetBoundedMapper::getSize() const { return static_cast<std::int32_t>(m_ids.size()); }

// An empty subset (already reported) has the empty range 0..-1.
std::int32_t SubsetBoundedMapper::getMin() const { return m_ids.empty() ? 0 : m_ids.front(); }

std::int32_t SubsetBoundedMapper::getMax() const { return m_ids.empty() ? -1 : m_ids.back(); }

bool SubsetBoundedMapper::isEmpty(std::int32_t value) const {
    return !isInSubset(value) || m_mapper.isEmpty(value);
}

std::int64_t SubsetBoundedMapper::nextNonEmpty(std::int64_t value, std::int64_t end) const {
    for (auto it = std::upper_bound(m_ids.begin(), m_ids.end(), value); it != m_ids.end() && *it < end; ++it) {
        if (!m_mapper.isEmpty(*it)) {
            return *it;
        }
    }
    return end;
}

std::int64_t SubsetBoundedMapper::previousNonEmpty(std::int64_t value, std::int64_t stop) const {
    auto it = std::lower_bound(m_ids.begin(), m_ids.end(), value);
    while (it != m_ids.begin()) {
        --it;
        if (*it <= stop) {
            break;
        }
        if (!m_mapper.isEmpty(*it)) {
            return *it;
        }
    }
    return stop;
}
