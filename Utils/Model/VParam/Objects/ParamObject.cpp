#include "Utils/Model/VParam/Objects/ParamObject.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObjectListener.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>
#include <iterator>

namespace {

// Classes that replaced one another across product generations: objects of the ids in one
// row are compared parameter by parameter.
std::uint16_t foldCompatibleId(std::uint16_t id) {
    switch (id) {
        case 1043: case 1062: case 1071: return 1003;
        case 1044: case 1063: case 1072: return 1007;
        case 1053: case 1064: case 1073: return 1004;
        case 1054: case 1065: case 1074: return 1006;
        default: return id;
    }
}

// Keys returned by a parameter are paths from that parameter (a value's or an array's
// keys already start with its own id); make them paths from its holder.
void prefixKeys(VParamKeyList& keys, std::uint16_t id) {
    for (VParamKey& key : keys) {
        if (key.getTopLevelId() != id) {
            key.addTopLevel(id);
            key.setCurrentLevel(0);
        }
    }
}

void appendKeys(VParamKeyList& to, VParamKeyList&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Whether anybody listens to the parameter or to anything inside it.
bool hasListenersAnywhere(const AbstractParam& param) {
    if (const auto* value = dynamic_cast<const VParam*>(&param)) {
        return value->hasListeners();
    }
    if (const auto* object = dynamic_cast<const ParamObject*>(&param)) {
        if (object->hasListeners()) {
            return true;
        }
    }
    if (const AbstractParamList* children = param.getParamList()) {
        return std::any_of(children->begin(), children->end(),
                           [](const AbstractParam* child) { return child != nullptr && hasListenersAnywhere(*child); });
    }
    return false;
}

bool isEndVersionDifferent(const ObjectClassInfo& a, const ObjectClassInfo& b) {
    return a.getEndVersion().getRawValue() != b.getEndVersion().getRawValue();
}

}  // namespace

ParamObject::ParamObject(const ObjectClassInfo& classInfo) : m_pClassInfo(&classInfo) {
    m_paramList.adopt(classInfo.createAllParametersForObject());
}

ParamObject::ParamObject(const ParamObject& other) : AbstractParam(other), m_pClassInfo(other.m_pClassInfo) {
    m_paramList.reserve(other.m_paramList.size());
    for (const AbstractParam* param : other.m_paramList.view()) {
        m_paramList.pushBack(param->cloneAbsParam());
    }
}

ParamObject::~ParamObject() {
    m_paramList.releaseAll();
    if (m_pListeners && !m_pListeners->empty()) {
        VAssertDoAssertion(u"ParamObject::~ParamObject", __LINE__, "m_pListeners->empty()");
    }
}

ParamObject& ParamObject::operator=(const ParamObject& other) {
    if (this != &other) {
        assignFromObj(other, true, nullptr);
    }
    return *this;
}

std::unique_ptr<AbstractParam> ParamObject::cloneAbsParam() const { return cloneObj(); }

const AbstractParamInfo& ParamObject::getAbsParamInfo() const { return *m_pClassInfo; }

const VDescriptor* ParamObject::getObjDescriptor() const { return m_pClassInfo; }

bool ParamObject::mayHaveOverlappingParamIds() const { return m_pClassInfo->mayHaveOverlappingParamIds(); }

// ---- finding ------------------------------------------------------------------------------

const AbstractParam* ParamObject::getParam(VParamKey& key) const {
    // The object's id is its schema's (asked without the two virtual calls of getId).
    const std::uint16_t ownId = static_cast<const VersionedObject&>(*m_pClassInfo).getId();
    // A key may start with the object's own id.
    if (key.isMultiLevel() && !key.isLastLevel() && key.getId() == ownId) {
        key.incrementCurrentLevel();
    }
    const std::uint16_t id = key.getId();
    if (id == ownId && !mayHaveOverlappingParamIds()) {
        return this;
    }
    const int index = m_pClassInfo->getParamIndex(id);
    if (m_paramList.size() != m_pClassInfo->getParamLookupSize()) {
        // The list no longer matches the schema's lookup position by position.
        return findInList(key);
    }
    if (index < 0) {
        return nullptr;
    }
    const AbstractParam* param = m_paramList.at(static_cast<std::size_t>(index));
    return key.isLastLevel() ? param : param->getParam(key);
}

const AbstractParam* ParamObject::findInList(VParamKey& key) const {
    key.incrementCurrentLevelIfAt(getId());
    const std::uint16_t id = key.getId();
    const auto& params = m_paramList.view();
    const auto it = std::lower_bound(params.begin(), params.end(), id,
                                     [](const AbstractParam* p, std::uint16_t value) { return p->getId() < value; });
    if (it == params.end() || (*it)->getId() != id) {
        return nullptr;
    }
    return key.isLastLevel() ? *it : (*it)->getParam(key);
}

AbstractParam* ParamObject::getParamAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_paramList.size()) {
        VAssertDoAssertion(u"ParamObject::getParamAt", __LINE__, "index >= 0 && index < m_paramList.size()");
        return nullptr;
    }
    return m_paramList.at(static_cast<std::size_t>(index));
}

void ParamObject::insertParameter(std::unique_ptr<AbstractParam> param) {
    const std::uint16_t id = param->getId();
    const auto& params = m_paramList.view();
    const auto it = std::upper_bound(params.begin(), params.end(), id,
                                     [](std::uint16_t value, const AbstractParam* p) { return value < p->getId(); });
    m_paramList.insert(static_cast<std::size_t>(it - params.begin()), std::move(param));
}

// Objects of one schema whose lists match its lookup hold the parameter of an id at the
// same index: comparing and copying them pairs parameters by position, without a lookup.
const AbstractParam* ParamObject::counterpartOf(const ParamObject& other, std::size_t index,
                                                const AbstractParam& param) const {
    if (other.m_pClassInfo == m_pClassInfo && index < other.m_paramList.size() &&
        m_paramList.size() == other.m_paramList.size() &&
        m_paramList.size() == m_pClassInfo->getParamLookupSize() && m_paramList.at(index) == &param) {
        return other.m_paramList.at(index);
    }
    return other.getParam(param.getId());
}

// ---- typed getters ------------------------------------------------------------------------

bool ParamObject::getBoolParam(std::uint16_t id, bool defaultValue) const {
    const auto* param = dynamic_cast<const BoolParam*>(getParam(id));
    if (param == nullptr) {
        VAssertDoAssertion(u"ParamObject::getBoolParam", __LINE__, "pBoolParam != NULL");
        return defaultValue;
    }
    return param->getValueOrDefault(defaultValue);
}

int ParamObject::getIntegerParam(std::uint16_t id, int defaultValue) const {
    const auto* param = dynamic_cast<const IntegerParam*>(getParam(id));
    if (param == nullptr) {
        VAssertDoAssertion(u"ParamObject::getIntegerParam", __LINE__, "pIntParam != NULL");
        return defaultValue;
    }
    return param->getValueOrDefault(defaultValue);
}

InternationalString ParamObject::getStringParam(std::uint16_t id) const {
    const auto* param = dynamic_cast<const StringParam*>(getParam(id));
    if (param == nullptr) {
        VAssertDoAssertion(u"ParamObject::getStringParam", __LINE__, "pStringParam != NULL");
        return {};
    }
    if (param->isEmpty()) {
        VAssertDoAssertion(u"ParamObject::getStringParam", __LINE__, "!isEmpty()");
    }
    return param->getValue();
}

void ParamObject::updateIntValue(const VParamKey& key, int value, VParamKeyList& changedKeys,
                                 InternationalString& errorText) {
    VParamKey lookup(key);
    auto* param = dynamic_cast<IntegerParam*>(getEditableParam(lookup));
    if (param == nullptr || (!param->isEmpty() && param->getValue() == value)) {
        return;
    }
    try {
        param->setValue(value, true);
    } catch (const BaseException& exception) {
        appendToErrorMsg(errorText, *param, exception);
    }
    changedKeys.push_back(key);
}

void ParamObject::appendToErrorMsg(InternationalString& text, const AbstractParam& param,
                                   const BaseException& exception) {
    const InternationalString name(param.getAbsParamInfo().getName());
    if (!name.empty()) {
        text += name;
        text += u'\t';
    }
    text += exception.getMessage();
    if (text.empty() || text.back() != u'\n') {
        text += u'\n';
    }
}

// ---- set-up and visiting ------------------------------------------------------------------

void ParamObject::setup(ParamObjectFactory* factory) {
    for (AbstractParam* param : m_paramList.view()) {
        if (param == nullptr) {
            VAssertDoAssertion(u"ParamObject::setup", __LINE__, "pParam != NULL");
            continue;
        }
        param->setup(factory);
    }
}

void ParamObject::accept(AbstractParamVisitor& visitor) { visitor.visit(*this, &AbstractParamVisitor::visitParamObject); }

bool ParamObject::serialize(SendStream&, PacketFramer*, bool) const { return false; }

void ParamObject::deserialize(RecvStream&, unsigned, PacketFramer*) {}

// ---- comparing ----------------------------------------------------------------------------

bool ParamObject::isCompatibleObject(const AbstractParam& other) const {
    return foldCompatibleId(getId()) == foldCompatibleId(other.getId());
}

VParamKeyList ParamObject::getDifferences(const AbstractParam& other) const {
    if (&other == this) {
        return {};
    }
    const auto* otherObject = dynamic_cast<const ParamObject*>(&other);
    if (otherObject == nullptr) {
        VAssertDoAssertion(u"ParamObject::getDifferences", __LINE__, "false");
        return {};
    }
    if (!isCompatibleObject(other)) {
        return {VParamKey(getId())};
    }
    const bool isDifferentVersion =
        isEndVersionDifferent(*m_pClassInfo, otherObject->getObjClassInfo()) || getId() != other.getId();
    VParamKeyList differences;
    const std::size_t count = getParamCount();
    for (std::size_t i = 0; i < count; ++i) {
        const AbstractParam* param = getParamAt(static_cast<int>(i));
        if (param == nullptr) {
            continue;
        }
        const AbstractParam* otherParam = counterpartOf(*otherObject, i, *param);
        if (otherParam == nullptr) {
            if (!isDifferentVersion) {
                VAssertDoAssertion(u"ParamObject::getDifferences", __LINE__, "isDifferentVersion");
            }
            continue;
        }
        VParamKeyList keys = param->getDifferences(*otherParam);
        if (!keys.empty()) {
            prefixKeys(keys, param->getId());
            appendKeys(differences, std::move(keys));
        }
    }
    return differences;
}

bool ParamObject::operator==(const AbstractParam& other) const {
    const auto* otherObject = dynamic_cast<const ParamObject*>(&other);
    if (otherObject == nullptr) {
        VAssertDoAssertion(u"ParamObject::operator ==", __LINE__, "false");
        return false;
    }
    return *this == *otherObject;
}

bool ParamObject::operator==(const ParamObject& other) const {
    if (&other == this) {
        return true;
    }
    if (getId() != other.getId()) {
        VAssertDoAssertion(u"ParamObject::operator ==", __LINE__, "getId() == otherParamObject.getId()");
        return false;
    }
    const bool isDifferentVersion = isEndVersionDifferent(*m_pClassInfo, other.getObjClassInfo());
    const std::size_t count = getParamCount();
    for (std::size_t i = 0; i < count; ++i) {
        const AbstractParam* param = getParamAt(static_cast<int>(i));
        if (param == nullptr) {
            continue;
        }
        const AbstractParam* otherParam = counterpartOf(other, i, *param);
        if (otherParam == nullptr) {
            if (!isDifferentVersion) {
                VAssertDoAssertion(u"ParamObject::operator ==", __LINE__, "isDifferentVersion");
            }
            continue;
        }
        if (!(*param == *otherParam)) {
            return false;
        }
    }
    return true;
}

// ---- assigning ----------------------------------------------------------------------------

VParamKeyList ParamObject::assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                               InternationalStringList* errors) {
    if (&source == this || (keys != nullptr && keys->empty())) {
        return {};
    }
    const auto* sourceObject = dynamic_cast<const ParamObject*>(&source);
    if (sourceObject == nullptr) {
        VAssertDoAssertion(u"ParamObject::assignParameterData", __LINE__, "false");
        return {};
    }
    if (keys != nullptr) {
        const VParamKey& first = keys->front();
        if (mayHaveOverlappingParamIds() || first.getId() != getId() || !first.isLastLevel()) {
            // The caller's keys stay as they are; the walk advances copies.
            VParamKeyList named(*keys);
            return assignSpecifiedParameterData(source, named, errors);
        }
        if (keys->size() != 1) {
            VAssertDoAssertion(u"ParamObject::assignParameterData", __LINE__, "pParams == NULL || pParams->size() == 1");
        }
    }
    return assignAllParameterData(*sourceObject, errors);
}

VParamKeyList ParamObject::assignAllParameterData(const ParamObject& source, InternationalStringList* errors) {
    VParamKeyList changed;
    // The count is asked again after every parameter: a derived object may grow meanwhile.
    for (std::size_t i = 0; i < getParamCount(); ++i) {
        AbstractParam* param = getParamAt(static_cast<int>(i));
        if (param == nullptr) {
            continue;
        }
        const AbstractParam* sourceParam = counterpartOf(source, i, *param);
        if (sourceParam == nullptr) {
            continue;
        }
        appendKeys(changed, assignOneParameter(*param, source, *sourceParam, nullptr, errors));
    }
    return changed;
}

VParamKeyList ParamObject::assignSpecifiedParameterData(const AbstractParam& source, VParamKeyList& keys,
                                                        InternationalStringList* errors) {
    const auto* sourceObject = dynamic_cast<const ParamObject*>(&source);
    if (sourceObject == nullptr) {
        VAssertDoAssertion(u"ParamObject::assignSpecifiedParameterData", __LINE__, "false");
        return {};
    }
    VParamKeyList changed;
    VParamKeyList group;
    std::uint16_t groupId = 0;
    const auto applyGroup = [&]() {
        AbstractParam* destination = getEditableParam(groupId);
        const AbstractParam* sourceParam = sourceObject->getParam(groupId);
        if (destination != nullptr && sourceParam != nullptr) {
            appendKeys(changed, assignOneParameter(*destination, *sourceObject, *sourceParam, &group, errors));
        }
        group.clear();
    };
    const bool overlapping = mayHaveOverlappingParamIds();
    for (VParamKey& key : keys) {
        if (!overlapping && key.getId() == getId()) {
            key.incrementCurrentLevel();
        }
        const std::uint16_t id = key.getId();
        if (!group.empty() && id != groupId) {
            applyGroup();
        }
        groupId = id;
        group.push_back(key);
    }
    if (!group.empty()) {
        applyGroup();
    }
    return changed;
}

VParamKeyList ParamObject::assignOneParameter(AbstractParam& destination, const ParamObject& sourceObject,
                                              const AbstractParam& sourceParam, const VParamKeyList* keys,
                                              InternationalStringList* errors) {
    if (!sourceObject.mayParamBeAssigned(VParamKey(sourceParam.getId()))) {
        return {};
    }
    VParamKeyList changed;
    try {
        changed = destination.assignParameterData(sourceParam, keys, errors);
    } catch (const BaseException& exception) {
        if (errors != nullptr) {
            errors->push_back(collateParameterAndException(exception, destination));
        }
        return {};
    }
    if (!changed.empty()) {
        if (auto* nested = dynamic_cast<ParamObject*>(&destination)) {
            nested->notifyChangedParams(changed);
        }
        prefixKeys(changed, destination.getId());
    }
    return changed;
}

bool ParamObject::assignFromObj(const ParamObject& other, bool, InternationalStringList* errors) {
    if (&other == this) {
        return false;
    }
    const VParamKeyList changed = assignParameterData(other, nullptr, errors);
    if (changed.empty()) {
        return false;
    }
    notifyChangedParams(changed);
    return true;
}

// ---- mutation -----------------------------------------------------------------------------

void ParamObject::mutateUsing(const AbstractParam& other) {
    if (&other == this) {
        return;
    }
    const auto* otherObject = dynamic_cast<const ParamObject*>(&other);
    const AbstractParamList* otherParams = otherObject != nullptr ? otherObject->getParamList() : nullptr;
    if (otherParams == nullptr || otherParams->empty()) {
        return;
    }
    std::vector<std::unique_ptr<AbstractParam>> added;
    for (const AbstractParam* sourceParam : *otherParams) {
        if (sourceParam == nullptr) {
            continue;
        }
        AbstractParam* destination = getEditableParam(sourceParam->getId());
        if (destination != nullptr && hasListenersAnywhere(*destination)) {
            // Somebody holds this very parameter: it stays and takes the new data.
            try {
                destination->mutateUsing(*sourceParam);
            } catch (const BaseException&) {
            }
            continue;
        }
        std::unique_ptr<AbstractParam> copy = sourceParam->cloneAbsParam();
        if (destination == nullptr) {
            added.push_back(std::move(copy));
            continue;
        }
        const std::size_t index = m_paramList.indexOf(destination);
        if (index < m_paramList.size()) {
            m_paramList.replace(index, std::move(copy));
            continue;
        }
        // The id named the object itself.
        copy.reset();
        try {
            destination->assignParameterData(*sourceParam, nullptr, nullptr);
        } catch (const BaseException&) {
        }
    }
    if (!added.empty()) {
        std::vector<std::unique_ptr<AbstractParam>> existing = m_paramList.releaseAll();
        std::vector<std::unique_ptr<AbstractParam>> merged;
        merged.reserve(existing.size() + added.size());
        std::merge(std::make_move_iterator(existing.begin()), std::make_move_iterator(existing.end()),
                   std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
                   std::back_inserter(merged),
                   [](const std::unique_ptr<AbstractParam>& a, const std::unique_ptr<AbstractParam>& b) {
                       return a->getId() < b->getId();
                   });
        m_paramList.adopt(std::move(merged));
    }
    m_pClassInfo = &otherObject->getObjClassInfo();
    checkListAgainstLookup();
    notifyObjectMutated();
}

// After a mutation the list must match the new schema's lookup position by position;
// parameters the schema no longer has are retired (kept alive: listeners may hold them).
void ParamObject::checkListAgainstLookup() {
    const ObjectClassInfo::ParamLookup& lookup = m_pClassInfo->getParamLookup();
    if (m_paramList.size() == lookup.size()) {
        for (std::size_t i = 0; i < m_paramList.size(); ++i) {
            const auto it = lookup.find(m_paramList.at(i)->getId());
            if (it == lookup.end() || it->second != i) {
                VAssertDoAssertion(u"ParamObject::mutateUsing", __LINE__,
                                   "idsIt != lookupList.end() && idsIt->second == i");
            }
        }
        return;
    }
    if (m_paramList.size() < lookup.size()) {
        VAssertDoAssertion(u"ParamObject::mutateUsing", __LINE__, "m_paramList.size() > lookupList.size()");
        return;
    }
    if (!m_pRetiredParams) {
        m_pRetiredParams = std::make_unique<std::vector<std::unique_ptr<AbstractParam>>>();
    }
    for (std::size_t i = 0; i < m_paramList.size();) {
        if (lookup.find(m_paramList.at(i)->getId()) == lookup.end()) {
            m_pRetiredParams->push_back(m_paramList.remove(i));
        } else {
            ++i;
        }
    }
    if (m_paramList.size() != lookup.size()) {
        VAssertDoAssertion(u"ParamObject::mutateUsing", __LINE__, "m_paramList.size() == lookupList.size()");
    }
}

// ---- listeners ----------------------------------------------------------------------------

void ParamObject::addParamObjectListener(ParamObjectListener& listener) {
    if (!m_pListeners) {
        m_pListeners = std::make_unique<ListenerList>();
    }
    if (std::find(m_pListeners->begin(), m_pListeners->end(), &listener) != m_pListeners->end()) {
        VAssertDoAssertion(u"ParamObject::addParamObjectListener", __LINE__,
                           "std::find(m_pListeners->begin(), m_pListeners->end(), &pol ) == m_pListeners->end()");
        return;
    }
    m_pListeners->push_back(&listener);
}

void ParamObject::removeParamObjectListener(ParamObjectListener& listener) {
    if (!m_pListeners) {
        VAssertDoAssertion(u"ParamObject::removeParamObjectListener", __LINE__, "m_pListeners != NULL");
        return;
    }
    const auto it = std::find(m_pListeners->begin(), m_pListeners->end(), &listener);
    if (it == m_pListeners->end()) {
        VAssertDoAssertion(u"ParamObject::removeParamObjectListener", __LINE__, "it != m_pListeners->end()");
        return;
    }
    m_pListeners->erase(it);
}

// Works on the listeners registered when it starts; one removed meanwhile is skipped, one
// added meanwhile waits for the next notification.
template <class Notify>
void ParamObject::notifyListeners(Notify notify) {
    if (!hasListeners()) {
        return;
    }
    const ListenerList snapshot(*m_pListeners);
    for (ParamObjectListener* listener : snapshot) {
        if (listener == nullptr) {
            VAssertDoAssertion(u"ParamObject::notifyListeners", __LINE__, "pListener != NULL");
            continue;
        }
        if (m_pListeners && std::find(m_pListeners->begin(), m_pListeners->end(), listener) != m_pListeners->end()) {
            notify(*listener);
        }
    }
}

void ParamObject::notifyChangedParams(const VParamKeyList& keys) {
    notifyListeners([this, &keys](ParamObjectListener& listener) { listener.objectParamsChanged(*this, keys); });
}

void ParamObject::notifyObjectMutated() {
    notifyListeners([this](ParamObjectListener& listener) { listener.objectMutated(*this); });
}
