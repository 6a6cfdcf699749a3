#include "Utils/Model/VParam/Kinds/ArrayParam.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/SameKindCast.h"

ArrayParam::ArrayParam(const ArrayParamInfo& info, std::int32_t initialSize) : m_pInfo(&info) {
    try {
        changeSize(initialSize);
    } catch (const RangeException&) {
        VAssertDoAssertion(u"ArrayParam::ArrayParam", __LINE__, "false");
        m_elements.clear();
    }
}

ArrayParam::ArrayParam(const ArrayParam& other) : AbstractParam(other), m_pInfo(other.m_pInfo) {
    m_elements.reserve(other.m_elements.size());
    for (const Element& e : other.m_elements) {
        m_elements.push_back(e ? e->cloneAbsParam() : nullptr);
    }
}

ArrayParam::~ArrayParam() = default;

std::unique_ptr<AbstractParam> ArrayParam::cloneAbsParam() const { return std::make_unique<ArrayParam>(*this); }

void ArrayParam::raiseSizeRange(std::int64_t size, std::int32_t line) const {
    IntegerRangeException error(m_pInfo, IntegerFormatter::DefaultFormatter, m_pInfo->getMinSize(),
                                m_pInfo->getMaxSize(), static_cast<std::int32_t>(std::clamp<std::int64_t>(size, INT32_MIN, INT32_MAX)));
    error.markThrowPoint(u"ArrayParam", line);
    throw error;
}

VParamKey ArrayParam::elementKey(std::size_t index) const {
    return VParamKey(std::vector<VParamKey::IdType>{getId(), static_cast<VParamKey::IdType>(index)});
}

// Keys an element returned, made into full keys of the array: the element's own id (which
// is the array's) becomes the index, any other path gets the index above it, and the
// array's id goes on top.
void ArrayParam::appendRelativeKeys(VParamKeyList& out, VParamKeyList keys, std::size_t index) const {
    const auto idx = static_cast<VParamKey::IdType>(index);
    for (VParamKey& key : keys) {
        if (key.getTopLevelId() == getId()) {
            key.setTopLevelId(idx);
        } else {
            key.addTopLevel(idx);
        }
        key.addTopLevel(getId());
        out.push_back(std::move(key));
    }
}

const AbstractParam* ArrayParam::getParam(VParamKey& key) const {
    if (key.getId() == getId()) {
        if (key.isLastLevel()) {
            return this;
        }
        key.incrementCurrentLevel();  // below the array's id comes the element index
    }
    const std::size_t index = key.getId();
    if (index >= m_elements.size() || !m_elements[index]) {
        return nullptr;
    }
    if (key.isLastLevel()) {
        return m_elements[index].get();
    }
    key.incrementCurrentLevel();
    return m_elements[index]->getParam(key);
}

const AbstractParamList* ArrayParam::getParamList() const {
    m_view.clear();
    m_view.reserve(m_elements.size());
    for (const Element& e : m_elements) {
        m_view.push_back(e.get());
    }
    return &m_view;
}

void ArrayParam::validate(std::vector<Warning>& warnings) const {
    for (const Element& e : m_elements) {
        if (e) {
            e->validate(warnings);
        }
    }
}

void ArrayParam::setup(ParamObjectFactory* factory) {
    for (const Element& e : m_elements) {
        if (e) {
            e->setup(factory);
        }
    }
}

InternationalString ArrayParam::toString() const {
    InternationalString text;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        text += InternationalString::fromAscii(std::to_string(i + 1)) + u": ";
        if (m_elements[i]) {
            text += m_elements[i]->toString();
        }
        text += u' ';
    }
    return text;
}

bool ArrayParam::operator==(const AbstractParam& other) const {
    const ArrayParam& rhs = sameKindCastRef<ArrayParam>(*this, other);
    if (rhs.getId() != getId() || rhs.m_elements.size() != m_elements.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const AbstractParam* a = m_elements[i].get();
        const AbstractParam* b = rhs.m_elements[i].get();
        if (a == nullptr || b == nullptr) {
            if (a != b) {
                return false;
            }
            continue;
        }
        if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

void ArrayParam::accept(AbstractParamVisitor& visitor) { visitor.visit(*this, &AbstractParamVisitor::visitArrayParam); }

AbstractParam& ArrayParam::at(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size() || !m_elements[static_cast<std::size_t>(index)]) {
        throw std::out_of_range("ArrayParam::at: invalid position");
    }
    return *m_elements[static_cast<std::size_t>(index)];
}

const AbstractParam& ArrayParam::at(std::int32_t index) const { return const_cast<ArrayParam*>(this)->at(index); }

AbstractParam* ArrayParam::operator[](std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size()) {
        VAssertDoAssertion(u"ArrayParam::operator []", __LINE__, "index >= 0 && index < size()");
        return nullptr;
    }
    return m_elements[static_cast<std::size_t>(index)].get();
}

const AbstractParam* ArrayParam::operator[](std::int32_t index) const {
    return (*const_cast<ArrayParam*>(this))[index];
}

std::int32_t ArrayParam::indexOf(const AbstractParam& element) const {
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].get() == &element) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t ArrayParam::indexOf(const std::function<bool(const AbstractParam&)>& predicate) const {
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i] && predicate(*m_elements[i])) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

ArrayParam::Element ArrayParam::createDefaultElement(ParamObjectFactory* factory) const {
    Element element = m_pInfo->getDefaultParamInfo().createAbsParam();
    if (element && factory != nullptr) {
        element->setup(factory);
    }
    return element;
}

void ArrayParam::changeSize(std::int32_t newSize, ElementList* removed) {
    if (newSize >= 0 && static_cast<std::size_t>(newSize) == m_elements.size()) {
        return;  // even when the limits changed meanwhile
    }
    if (newSize < 0) {
        VAssertDoAssertion(u"ArrayParam::changeSize", __LINE__, "false");
        return;
    }
    if (newSize < m_pInfo->getMinSize() || newSize > m_pInfo->getMaxSize()) {
        raiseSizeRange(newSize, 595);
    }
    const auto target = static_cast<std::size_t>(newSize);
    if (target < m_elements.size()) {
        if (removed != nullptr) {
            const auto first = m_elements.begin() + static_cast<std::ptrdiff_t>(target);
            removed->insert(removed->end(), std::make_move_iterator(first), std::make_move_iterator(m_elements.end()));
        }
        m_elements.resize(target);
        return;
    }
    m_elements.reserve(target);
    while (m_elements.size() < target) {
        m_elements.push_back(createDefaultElement(nullptr));
    }
}

void ArrayParam::setSize(std::int32_t size, ParamObjectFactory* factory) {
    ElementList removed;
    setSize(size, factory, removed);
}

void ArrayParam::setSize(std::int32_t size, ParamObjectFactory* factory, ElementList& removed) {
    const std::size_t oldSize = m_elements.size();
    changeSize(size, &removed);
    for (std::size_t i = oldSize; i < m_elements.size(); ++i) {
        if (m_elements[i]) {
            m_elements[i]->setup(factory);
        }
    }
}

AbstractParam* ArrayParam::insertBefore(std::int32_t position, ParamObjectFactory* factory) {
    if (position < 0 || static_cast<std::size_t>(position) > m_elements.size()) {
        VAssertDoAssertion(u"ArrayParam::insertBefore", __LINE__, "position >= 0 && position <= size()");
        return nullptr;
    }
    if (getSize() >= m_pInfo->getMaxSize()) {
        VAssertDoAssertion(u"ArrayParam::insertBefore", __LINE__, "false");
    }
    Element element = createDefaultElement(factory);
    AbstractParam* raw = element.get();
    m_elements.insert(m_elements.begin() + position, std::move(element));
    return raw;
}

bool ArrayParam::replace(std::int32_t position, Element&& element, Element* released) {
    if (position < 0 || static_cast<std::size_t>(position) >= m_elements.size()) {
        VAssertDoAssertion(u"ArrayParam::replace", __LINE__, "false");
        return false;
    }
    if (!element) {
        VAssertDoAssertion(u"ArrayParam::replace", __LINE__, "false");
        return false;
    }
    if (m_pInfo->isHomogenous() && &element->getAbsParamInfo() != &m_pInfo->getContainedParamInfo()) {
        VAssertDoAssertion(u"ArrayParam::replace", __LINE__, "false");
        return false;
    }
    Element old = std::exchange(m_elements[static_cast<std::size_t>(position)], std::move(element));
    if (released != nullptr) {
        *released = std::move(old);
    }
    return true;
}

bool ArrayParam::isBelowMinimumAfterErase() const {
    if (getSize() - 1 < m_pInfo->getMinSize()) {
        VAssertDoAssertion(u"ArrayParam::erase", __LINE__, "false");
        return true;
    }
    return false;
}

ArrayParam::Element ArrayParam::removeAt(std::size_t position) {
    Element removed = std::move(m_elements[position]);
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(position));
    return removed;
}

ArrayParam::Element ArrayParam::erase(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size()) {
        VAssertDoAssertion(u"ArrayParam::erase", __LINE__, "false");
        return nullptr;
    }
    if (isBelowMinimumAfterErase()) {
        return nullptr;
    }
    return removeAt(static_cast<std::size_t>(index));
}

ArrayParam::Element ArrayParam::erase(const AbstractParam& element) {
    if (isBelowMinimumAfterErase()) {
        return nullptr;
    }
    const std::int32_t index = indexOf(element);
    if (index < 0) {
        VAssertDoAssertion(u"ArrayParam::erase", __LINE__, "false");
        return nullptr;
    }
    return removeAt(static_cast<std::size_t>(index));
}

ArrayParam::Element ArrayParam::erase(const ArrayParamErasePred& predicate) {
    if (isBelowMinimumAfterErase()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i] && predicate(*m_elements[i])) {
            return removeAt(i);
        }
    }
    VAssertDoAssertion(u"ArrayParam::erase", __LINE__, "false");
    return nullptr;
}

void ArrayParam::sort(const ArrayParamSortPred& predicate) {
    // Empty entries order last, so the predicate only ever sees real elements.
    std::stable_sort(m_elements.begin(), m_elements.end(), [&predicate](const Element& a, const Element& b) {
        if (!a || !b) {
            return a != nullptr && b == nullptr;
        }
        return predicate(*a, *b);
    });
}

void ArrayParam::addParameters(ElementList& elements, bool checkIds) {
    if (elements.empty()) {
        return;
    }
    const std::int64_t newSize = static_cast<std::int64_t>(m_elements.size()) + static_cast<std::int64_t>(elements.size());
    if (newSize > m_pInfo->getMaxSize()) {
        raiseSizeRange(newSize, 699);
    }
    if (checkIds && m_pInfo->isHomogenous()) {
        const std::uint16_t containedId = m_pInfo->getContainedParamInfo().getId();
        for (const Element& e : elements) {
            if (e && e->getAbsParamInfo().getId() != containedId) {
                VAssertDoAssertion(u"ArrayParam::addParameters", __LINE__,
                                   "(*it)->getAbsParamInfo().getId() == containedParamInfo.getId()");
            }
        }
    }
    m_elements.insert(m_elements.begin(), std::make_move_iterator(elements.begin()),
                      std::make_move_iterator(elements.end()));
    elements.clear();
}

ArrayParam::ElementList ArrayParam::removeAllParameters() { return std::exchange(m_elements, {}); }

VParamKeyList ArrayParam::getDifferences(const AbstractParam& other) const {
    const auto* rhs = sameKindCast<ArrayParam>(*this, other);
    if (rhs == this || rhs == nullptr || rhs->getId() != getId()) {
        return {};
    }
    VParamKeyList keys;
    const std::size_t n = std::min(m_elements.size(), rhs->m_elements.size());
    for (std::size_t i = 0; i < n; ++i) {
        const AbstractParam* a = m_elements[i].get();
        const AbstractParam* b = rhs->m_elements[i].get();
        if (a == nullptr || b == nullptr) {
            VAssertDoAssertion(u"ArrayParam::getDifferences", __LINE__, "pThisItem != NULL && pOtherParam != NULL");
            if (a != b) {
                keys.push_back(elementKey(i));
            }
            continue;
        }
        VParamKeyList d = a->getDifferences(*b);
        if ((d.size() == 1 && d.front().getBottomLevelId() == getId()) || a->getId() != b->getId()) {
            keys.push_back(elementKey(i));
        } else {
            appendRelativeKeys(keys, std::move(d), i);
        }
    }
    const std::size_t larger = std::max(m_elements.size(), rhs->m_elements.size());
    for (std::size_t i = n; i < larger; ++i) {
        keys.push_back(elementKey(i));
    }
    return keys;
}

namespace {
// The element index a key names once its array level (if any) is passed; the key's
// current level is left at the index.
std::size_t descendToIndex(VParamKey& key, std::uint16_t arrayId) {
    if (key.getId() == arrayId && !key.isLastLevel()) {
        key.incrementCurrentLevel();
    }
    return key.getId();
}

bool namesElements(const VParamKey& first, std::uint16_t arrayId) {
    return first.getId() != arrayId || !first.isLastLevel();
}

// A key that stops at the array itself names no element: among element keys it is not
// taken as the element whose index happens to equal the array's id.
bool namesArrayItself(const VParamKey& key, std::uint16_t arrayId) {
    return key.getId() == arrayId && key.isLastLevel();
}
}  // namespace

void ArrayParam::checkRangeAfterChanges(const ArrayParam& source, const VParamKeyList* keys) const {
    const std::size_t size = m_elements.size();
    const std::size_t sourceSize = source.m_elements.size();
    if (size == sourceSize || (keys != nullptr && keys->empty())) {
        return;
    }
    std::int64_t predicted = 0;
    if (keys != nullptr && namesElements(keys->front(), getId())) {
        // The same walk as the keyed assignment: growth reaches the highest new index the
        // source has, each removed index counts once.
        std::size_t grownTo = size;
        std::set<std::size_t> removed;
        for (VParamKey key : *keys) {
            if (namesArrayItself(key, getId())) {
                VAssertDoAssertion(u"ArrayParam::checkRangeAfterChanges", __LINE__, "!it->isLastLevel()");
                continue;
            }
            const std::size_t i = descendToIndex(key, getId());
            if (i >= size || i >= sourceSize) {
                if (!key.isLastLevel()) {
                    VAssertDoAssertion(u"ArrayParam::checkRangeAfterChanges", __LINE__, "it->isLastLevel()");
                    continue;
                }
            }
            if (i >= size && i < sourceSize) {
                grownTo = std::max(grownTo, i + 1);
            } else if (i < size && i >= sourceSize) {
                removed.insert(i);
            }
        }
        predicted = static_cast<std::int64_t>(grownTo) - static_cast<std::int64_t>(removed.size());
        if (predicted < m_pInfo->getMinSize() || predicted > m_pInfo->getMaxSize()) {
            raiseSizeRange(predicted, 356);
        }
        return;
    }
    if (keys != nullptr && keys->size() > 1) {
        VAssertDoAssertion(u"ArrayParam::checkRangeAfterChanges", __LINE__, "pParams == NULL || pParams->size() == 1");
    }
    predicted = static_cast<std::int64_t>(sourceSize);
    if (predicted < m_pInfo->getMinSize() || predicted > m_pInfo->getMaxSize()) {
        raiseSizeRange(predicted, 321);
    }
}

VParamKeyList ArrayParam::assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                              InternationalStringList* texts) {
    if (&source == this || (keys != nullptr && keys->empty())) {
        return {};
    }
    const auto* rhs = sameKindCast<ArrayParam>(*this, source);
    if (rhs == nullptr || rhs->getId() != getId()) {
        VAssertDoAssertion(u"ArrayParam::assignParameterData", __LINE__, "false");
        return {};
    }
    checkRangeAfterChanges(*rhs, keys);
    if (keys != nullptr && namesElements(keys->front(), getId())) {
        return assignSpecifiedParameterData(*rhs, *keys, texts);
    }
    if (keys != nullptr && keys->size() > 1) {
        VAssertDoAssertion(u"ArrayParam::assignParameterData", __LINE__, "pParams == NULL || pParams->size() == 1");
    }
    return assignAllParameterData(*rhs, texts);
}

VParamKeyList ArrayParam::assignAllParameterData(const ArrayParam& source, InternationalStringList* texts) {
    VParamKeyList changed;
    const std::size_t n = std::min(m_elements.size(), source.m_elements.size());
    for (std::size_t j = 0; j < n; ++j) {
        const AbstractParam* theirs = source.m_elements[j].get();
        Element& mine = m_elements[j];
        if (theirs == nullptr) {
            continue;  // nothing to copy from
        }
        if (!mine || (!m_pInfo->isHomogenous() && mine->getId() != theirs->getId())) {
            mine = theirs->cloneAbsParam();
            changed.push_back(elementKey(j));
            continue;
        }
        appendRelativeKeys(changed, mine->assignParameterData(*theirs, nullptr, texts), j);
    }
    // The size was checked against the limits before anything changed.
    for (std::size_t k = n; k < m_elements.size(); ++k) {
        changed.push_back(elementKey(k));
    }
    if (m_elements.size() > n) {
        m_elements.resize(n);
    }
    for (std::size_t l = m_elements.size(); l < source.m_elements.size(); ++l) {
        const AbstractParam* theirs = source.m_elements[l].get();
        m_elements.push_back(theirs != nullptr ? theirs->cloneAbsParam() : nullptr);
        changed.push_back(elementKey(l));
    }
    return changed;
}

VParamKeyList ArrayParam::assignSpecifiedParameterData(const ArrayParam& source, const VParamKeyList& keys,
                                                       InternationalStringList* texts) {
    VParamKeyList changed;
    const std::size_t size = m_elements.size();
    const std::size_t sourceSize = source.m_elements.size();
    std::set<std::size_t> removed;  // original indexes removed in this call
    // The position of an original element once the removals so far are taken out.
    auto positionOf = [&removed](std::size_t index) {
        return index - static_cast<std::size_t>(std::distance(removed.begin(), removed.lower_bound(index)));
    };
    bool hasGroup = false;
    std::size_t groupIndex = 0;
    VParamKeyList group;
    auto assignGroup = [&]() {
        if (!hasGroup) {
            return;
        }
        hasGroup = false;
        AbstractParam* mine = m_elements[positionOf(groupIndex)].get();
        const AbstractParam* theirs = source.m_elements[groupIndex].get();
        if (mine != nullptr && theirs != nullptr) {
            appendRelativeKeys(changed, mine->assignParameterData(*theirs, &group, texts), groupIndex);
        }
        group.clear();
    };

    for (VParamKey key : keys) {
        if (namesArrayItself(key, getId())) {
            continue;  // reported by checkRangeAfterChanges
        }
        const std::size_t i = descendToIndex(key, getId());
        const bool existsHere = i < size && removed.count(i) == 0;
        if (key.isLastLevel()) {
            assignGroup();
            if (existsHere && i < sourceSize) {
                AbstractParam* mine = m_elements[positionOf(i)].get();
                const AbstractParam* theirs = source.m_elements[i].get();
                if (mine != nullptr && theirs != nullptr) {
                    appendRelativeKeys(changed, mine->assignParameterData(*theirs, nullptr, texts), i);
                }
            } else if (existsHere) {
                (void)removeAt(positionOf(i));
                removed.insert(i);
                changed.push_back(elementKey(i));
            } else if (i >= size && i < sourceSize) {
                // Element i goes to position i: any source elements before it that this
                // array lacks come along.
                for (std::size_t l = m_elements.size(); l <= i; ++l) {
                    const AbstractParam* theirs = source.m_elements[l].get();
                    m_elements.push_back(theirs != nullptr ? theirs->cloneAbsParam() : nullptr);
                    changed.push_back(elementKey(l));
                }
            } else if (i >= sourceSize) {
                VAssertDoAssertion(u"ArrayParam::assignSpecifiedParameterData", __LINE__,
                                   "otherParam.getParamCount() > nextId");
            }
            continue;
        }
        key.incrementCurrentLevel();
        const bool existsInBoth = (existsHere || (i >= size && i < m_elements.size())) && i < sourceSize;
        if (!existsInBoth) {
            VAssertDoAssertion(u"ArrayParam::assignSpecifiedParameterData", __LINE__,
                               "getParamCount() > index && otherParam.getParamCount() > index");
            continue;
        }
        if (hasGroup && groupIndex != i) {
            assignGroup();
        }
        hasGroup = true;
        groupIndex = i;
        group.push_back(std::move(key));
    }
    assignGroup();
    return changed;
}

void ArrayParam::mutateUsing(const AbstractParam& other) {
    if (&other == this) {
        return;
    }
    const auto* rhs = dynamic_cast<const ArrayParam*>(&other);
    if (rhs == nullptr) {
        VAssertDoAssertion(u"ArrayParam::mutateUsing", __LINE__, "false");
        return;
    }
    const std::size_t n = std::min(m_elements.size(), rhs->m_elements.size());
    for (std::size_t j = 0; j < n; ++j) {
        if (m_elements[j] && rhs->m_elements[j]) {
            m_elements[j]->mutateUsing(*rhs->m_elements[j]);
        }
    }
    // One erase per surplus element; a refused erase (minimum size) ends the removal
    // instead of trying the same position again.
    const std::size_t surplus = m_elements.size() - n;
    for (std::size_t k = 0; k < surplus; ++k) {
        if (!erase(static_cast<std::int32_t>(n))) {
            break;
        }
    }
    for (std::size_t l = m_elements.size(); l < rhs->m_elements.size(); ++l) {
        const AbstractParam* theirs = rhs->m_elements[l].get();
        m_elements.push_back(theirs != nullptr ? theirs->cloneAbsParam() : nullptr);
    }
    m_pInfo = rhs->m_pInfo;
}
