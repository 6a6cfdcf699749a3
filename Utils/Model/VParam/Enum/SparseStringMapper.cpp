#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

#include <algorithm>

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/MapperSupport.h"

struct SparseStringMapper::Storage {
    using Map = boost::bimap<boost::bimaps::set_of<std::int32_t>, boost::bimaps::set_of<InternationalString>>;
    Map map;
};

SparseStringMapper::SparseStringMapper() : m_pStorage(std::make_unique<Storage>()) {}

SparseStringMapper::SparseStringMapper(const IdList& stringIds, const IdList& values) : SparseStringMapper() {
    addStrings(stringIds, values);
}

SparseStringMapper::SparseStringMapper(const IdPairList& pairs) : SparseStringMapper() { addStrings(pairs); }

SparseStringMapper::SparseStringMapper(const TextPairList& pairs) : SparseStringMapper() { addStrings(pairs); }

SparseStringMapper::SparseStringMapper(const std::vector<const char16_t*>& strings, const IdList& values)
    : SparseStringMapper() {
    addStrings(strings, values);
}

SparseStringMapper::SparseStringMapper(const StringList& strings, const IdList& values) : SparseStringMapper() {
    addStrings(strings, values);
}

SparseStringMapper::SparseStringMapper(const SparseStringMapper& other)
    : StringMapper(other),
      m_maxFieldLength(other.m_maxFieldLength),
      m_pStorage(std::make_unique<Storage>(*other.m_pStorage)) {}

SparseStringMapper& SparseStringMapper::operator=(const SparseStringMapper& other) {
    VAssertDoAssertion(u"SparseStringMapper::operator =", __LINE__, "false");
    if (this != &other) {
        m_maxFieldLength = other.m_maxFieldLength;
        m_pStorage = std::make_unique<Storage>(*other.m_pStorage);
    }
    return *this;
}

SparseStringMapper::~SparseStringMapper() = default;

void SparseStringMapper::addString(const InternationalString& text, std::int32_t value) {
    m_maxFieldLength = std::max(m_maxFieldLength, static_cast<std::int32_t>(text.size()));
    // A bimap with unique sides refuses a pair whose value or text is taken.
    m_pStorage->map.insert(Storage::Map::value_type(value, text));
}

void SparseStringMapper::add(std::int32_t stringId, std::int32_t value) { addString(loadNumberedText(stringId), value); }

namespace {

// Pairs each item with the value at the same position; lists of unequal length are
// reported and the surplus of the longer one is ignored.
template <typename Items, typename AddPair>
void addPairwise(const Items& items, const SparseStringMapper::IdList& values, const char* expression,
                 AddPair addPair) {
    if (items.size() != values.size()) {
        VAssertDoAssertion(u"SparseStringMapper::addStrings", __LINE__, expression);
    }
    const std::size_t n = std::min(items.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        addPair(items[i], values[i]);
    }
}

}  // namespace

void SparseStringMapper::addNumberedString(std::int32_t stringId, std::int32_t value) {
    if (stringId == 0) {
        return;
    }
    const InternationalString text = loadNumberedText(stringId);
    if (!text.empty()) {
        addString(text, value);
    }
}

void SparseStringMapper::addStrings(const IdList& stringIds, const IdList& values) {
    addPairwise(stringIds, values, "stringIds.size() == ids.size()",
                [this](std::int32_t stringId, std::int32_t value) { addNumberedString(stringId, value); });
}

void SparseStringMapper::addStrings(const IdPairList& pairs) {
    for (const auto& [stringId, value] : pairs) {
        addNumberedString(stringId, value);
    }
}

void SparseStringMapper::addStrings(const TextPairList& pairs) {
    for (const auto& [text, value] : pairs) {
        if (text != nullptr) {
            addString(InternationalString(text), value);
        }
    }
}

void SparseStringMapper::addStrings(const std::vector<const char16_t*>& strings, const IdList& values) {
    addPairwise(strings, values, "strings.size() == ids.size()",
                [this](const char16_t* text, std::int32_t value) { addString(InternationalString(text), value); });
}

void SparseStringMapper::addStrings(const StringList& strings, const IdList& values) {
    addPairwise(strings, values, "strings.size() == ids.size()",
                [this](const InternationalString& text, std::int32_t value) { addString(text, value); });
}

void SparseStringMapper::replaceString(std::int32_t value, const char16_t* newText) {
    if (!m_pStorage) {
        VAssertDoAssertion(u"SparseStringMapper::replaceString", __LINE__, "m_pStorage != NULL");
        return;
    }
    auto& map = m_pStorage->map;
    if (map.left.find(value) == map.left.end()) {
        VAssertDoAssertion(u"SparseStringMapper::replaceString", __LINE__,
                           "m_pStorage->left.find(index) != m_pStorage->left.end()");
    }
    const InternationalString current = getString(value);
    if (current.empty()) {
        return;
    }
    const auto itright = map.right.find(current);
    if (itright == map.right.end()) {
        VAssertDoAssertion(u"SparseStringMapper::replaceString", __LINE__, "false");
        return;
    }
    if (!map.right.replace_key(itright, InternationalString(newText))) {
        VAssertDoAssertion(u"SparseStringMapper::replaceString", __LINE__,
                           "m_pStorage->right.replace_key(itright, newStr.c_str())");
    }
}

std::vector<SparseStringMapper::Choice> SparseStringMapper::getChoices() const {
    std::vector<Choice> choices;
    choices.reserve(m_pStorage->map.size());
    for (const auto& entry : m_pStorage->map.left) {
        choices.emplace_back(entry.first, entry.second);
    }
    return choices;
}

std::unique_ptr<StringMapper> SparseStringMapper::clone() const {
    return std::unique_ptr<StringMapper>(new SparseStringMapper(*this));
}

InternationalString SparseStringMapper::getString(std::int32_t value) const {
    const auto it = m_pStorage->map.left.find(value);
    return it == m_pStorage->map.left.end() ? InternationalString() : it->second;
}

std::int32_t SparseStringMapper::getIndexOf(std::u16string_view text) const {
    const auto it = m_pStorage->map.right.find(InternationalString(text));
    return it == m_pStorage->map.right.end() ? -1 : it->second;
}

std::int32_t SparseStringMapper::getSize() const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(getMax()) - getMin() + 1);
}

std::int32_t SparseStringMapper::getNoValidChoices() const { return static_cast<std::int32_t>(m_pStorage->map.size()); }

std::int32_t SparseStringMapper::getMin() const {
    return m_pStorage->map.empty() ? 0 : m_pStorage->map.left.begin()->first;
}

std::int32_t SparseStringMapper::getMax() const {
    return m_pStorage->map.empty() ? 0 : m_pStorage->map.left.rbegin()->first;
}

bool SparseStringMapper::isEmpty(std::int32_t value) const {
    return m_pStorage->map.left.find(value) == m_pStorage->map.left.end();
}

bool SparseStringMapper::isValid(std::int32_t value) const {
    if (value < getMin() || value > getMax()) {
        return false;
    }
    return !isEmpty(value);
}

void SparseStringMapper::validateValue(std::int32_t value) const {
    if (value < getMin() || value > getMax()) {
        raiseMapperIntegerRange("SparseStringMapper", 291, getMin(), getMax(), value);
    }
    if (isEmpty(value)) {
        raiseMapperEnumRange("SparseStringMapper", 301, getChoices(), value);
    }
}

std::shared_ptr<StringMapper::StringList> SparseStringMapper::getAllStrings() const {
    // Walks the pairs themselves: a span of millions of values with a handful of texts
    // costs a handful of steps.
    auto strings = std::make_shared<StringList>();
    strings->reserve(m_pStorage->map.size());
    for (const auto& entry : m_pStorage->map.left) {
        strings->push_back(entry.second);
    }
    return strings;
}

std::int64_t SparseStringMapper::nextNonEmpty(std::int64_t value, std::int64_t end) const {
    const auto& left = m_pStorage->map.left;
    if (value >= getMax()) {
        return std::max(value + 1, end);
    }
    const auto it = value < INT32_MIN ? left.begin() : left.upper_bound(static_cast<std::int32_t>(value));
    if (it == left.end() || it->first >= end) {
        return std::max(value + 1, end);
    }
    return it->first;
}

std::int64_t SparseStringMapper::previousNonEmpty(std::int64_t value, std::int64_t stop) const {
    const auto& left = m_pStorage->map.left;
    if (left.empty() || value <= getMin()) {
        return std::min(value - 1, stop);
    }
    auto it = value > INT32_MAX ? left.end() : left.lower_bound(static_cast<std::int32_t>(value));
    if (it == left.begin()) {
        return std::min(value - 1, stop);
    }
    --it;
    if (it->first < value && it->first > stop) {
        return it->first;
    }
    return std::min(value - 1, stop);
}
