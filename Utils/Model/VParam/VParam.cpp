#include "Utils/Model/VParam/VParam.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamInfo.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <algorithm>
#include <typeinfo>

VParam::~VParam() {
    if (m_pListeners != nullptr && !m_pListeners->empty()) {
        VAssertDoAssertion(u"VParam::~VParam", __LINE__, "m_pListeners->empty()");
    }
}

std::unique_ptr<AbstractParam> VParam::cloneAbsParam() const { return clone(); }

const AbstractParam* VParam::getParam(VParamKey& key) const {
    if (!(key.getId() == getVParamInfo().getId() && key.isLastLevel())) {
        VAssertDoAssertion(u"VParam::getParam", __LINE__,
                           "key.getId() == getVParamInfo().getId() && key.isLastLevel()");
    }
    return this;
}

const AbstractParamInfo& VParam::getAbsParamInfo() const { return *m_pInfo; }

VParamKeyList VParam::getDifferences(const AbstractParam& other) const {
    // One conversion, then the value comparison of the kind itself (objects compare every
    // parameter this way, so the path is kept free of repeated type checks).
    const VParam* value = sameKindCast<VParam>(*this, other);
    if (value == nullptr || *this == *value) {
        return {};
    }
    return VParamKeyList{VParamKey(getId())};
}

bool VParam::operator==(const AbstractParam& other) const { return *this == sameKindCastRef<VParam>(*this, other); }

VParamKeyList VParam::assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                          InternationalStringList*) {
    const VParam& value = sameKindCastRef<VParam>(*this, source);
    if (keys != nullptr) {
        if (keys->empty()) {
            return {};
        }
        const VParamKey& key = keys->front();
        if (!(keys->size() == 1 && key.getId() == getVParamInfo().getId() && key.isLastLevel())) {
            VAssertDoAssertion(u"VParam::assignParameterData", __LINE__,
                               "pParams->size() == 1 && key.getId() == getVParamInfo().getId() && "
                               "key.isLastLevel()");
        }
    }
    if (assign(value, true)) {
        return VParamKeyList{VParamKey(getId())};
    }
    return {};
}

void VParam::accept(AbstractParamVisitor& visitor) { visitor.visit(*this, &AbstractParamVisitor::visitVParameter); }

void VParam::mutateUsing(const AbstractParam& other) {
    if (&other != this) {
        (void)assignParameterData(other, nullptr, nullptr);
    }
}

bool VParam::assign(const VParam&, bool) { return false; }

std::unique_ptr<CharValidator> VParam::createValidator() const { return getVParamInfo().createValidator(); }

bool VParam::resetToInitialValue() { return clear(); }

bool VParam::resetToInitialState() { return resetToInitialValue(); }

void VParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitVParam); }

void VParam::addVParamListener(VParamListener& listener) const {
    if (m_pListeners == nullptr) {
        m_pListeners = std::make_unique<ListenerList>();
    }
    if (std::find(m_pListeners->begin(), m_pListeners->end(), &listener) != m_pListeners->end()) {
        VAssertDoAssertion(u"VParam::addVParamListener", __LINE__, "it == m_pListeners->end()");
    }
    m_pListeners->push_back(&listener);
}

void VParam::removeVParamListener(VParamListener& listener) const {
    if (m_pListeners == nullptr) {
        VAssertDoAssertion(u"VParam::removeVParamListener", __LINE__, "false");
        return;
    }
    const auto it = std::find(m_pListeners->begin(), m_pListeners->end(), &listener);
    if (it == m_pListeners->end()) {
        VAssertDoAssertion(u"VParam::removeVParamListener", __LINE__, "false");
        return;
    }
    m_pListeners->erase(it);
}

bool VParam::hasVParamListener(const VParamListener& listener) const {
    return m_pListeners != nullptr &&
           std::find(m_pListeners->begin(), m_pListeners->end(), &listener) != m_pListeners->end();
}

VParam& VParam::operator=(const VParam& other) {
    (void)assign(other, true);
    return *this;
}

void VParam::notifyRegisteredListeners() {
    // The pass walks a copy taken now: a listener added during the pass is first called on
    // the next change, and one removed during the pass is still called in this one. A few
    // listeners are copied to the stack to keep a notification free of allocations.
    const ListenerList& registered = *m_pListeners;
    constexpr std::size_t kOnStack = 8;
    if (registered.size() <= kOnStack) {
        VParamListener* snapshot[kOnStack];
        const std::size_t count = registered.size();
        std::copy(registered.begin(), registered.end(), snapshot);
        for (std::size_t i = 0; i < count; ++i) {
            snapshot[i]->paramChanged(*this);
        }
        return;
    }
    const ListenerList snapshot(registered);
    for (VParamListener* listener : snapshot) {
        listener->paramChanged(*this);
    }
}
