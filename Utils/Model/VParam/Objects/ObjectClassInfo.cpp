#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

#include "Utils/Model/VParam/Objects/ObjectClassValueVisitors.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/BaseVerificationRule.h"
#include "Utils/Model/VParam/Objects/VerifierInfo.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/VParamNameList.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <algorithm>
#include <string>

namespace {

const std::shared_ptr<VLogger>& paramObjectLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"ParamObject");
    return logger;
}

bool isImplied(const AbstractParamInfo& info) { return dynamic_cast<const ImpliedParamInfo*>(&info) != nullptr; }

InternationalString decimal(long long value) { return InternationalString::fromAscii(std::to_string(value)); }

}  // namespace

ObjectClassInfo::ObjectClassInfo(int nameId, std::uint16_t classId)
    : AbstractParamInfo("ObjectClassInfo"), VersionedObject(classId) {
    if (nameId == 0) {
        return;
    }
    if (std::optional<InternationalString> name = findStringResource(nameId)) {
        m_name = *name;
    } else if (paramObjectLogger()->isErrorEnabled()) {
        paramObjectLogger()->logVARGS(VLogger::Error, u"ObjectClassInfo::ObjectClassInfo", __LINE__,
                                      u"Unknown string id %d", nameId);
    }
}

ObjectClassInfo::ObjectClassInfo(int nameId, std::uint16_t classId, const VersionType& startVersion,
                                 const VersionType& endVersion)
    : AbstractParamInfo("ObjectClassInfo"), VersionedObject(classId, startVersion, endVersion) {
    if (nameId == 0) {
        return;
    }
    if (std::optional<InternationalString> name = findStringResource(nameId)) {
        m_name = *name;
    } else {
        VAssertDoAssertion(u"ObjectClassInfo::ObjectClassInfo", __LINE__, "false");
    }
}

ObjectClassInfo::ObjectClassInfo(const InternationalString& name, std::uint16_t classId,
                                 const VersionType& startVersion, const VersionType& endVersion)
    : AbstractParamInfo("ObjectClassInfo"), VersionedObject(classId, startVersion, endVersion), m_name(name) {}

ObjectClassInfo::~ObjectClassInfo() = default;

const char16_t* ObjectClassInfo::getAbbreviation() const {
    return m_abbreviation.empty() ? m_name.c_str() : m_abbreviation.c_str();
}

const char16_t* ObjectClassInfo::getSerializationName() const {
    VAssertDoAssertion(u"ObjectClassInfo::getSerializationName", __LINE__, "false");
    return u"";
}

void ObjectClassInfo::setAbbreviation(int stringNumber) { m_abbreviation = loadStringFromResourceId(stringNumber); }

std::unique_ptr<AbstractParam> ObjectClassInfo::createAbsParam() const { return createParamObject(); }

bool ObjectClassInfo::isCompatibleWithDeviceFirmware(const VersionType&) const { return true; }
bool ObjectClassInfo::isOlderThanDeviceFirmware(const VersionType&) const { return false; }
bool ObjectClassInfo::mayHaveOverlappingParamIds() const { return false; }
bool ObjectClassInfo::mayBeUpgraded() const { return false; }

// ---- set-up -------------------------------------------------------------------------

void ObjectClassInfo::setup() {
    buildMappers();
    setupParamInfo();
    setupStatusParamInfo();
    registerParamNames();
    // Objects of the class may first be made on worker threads: the lookup is ready
    // before any of them asks.
    ensureLookup();
}

void ObjectClassInfo::registerParamNames() { registerParamNames(m_params.view()); }

void ObjectClassInfo::registerParamNames(const AbstractParamInfoList& infos) {
    for (const AbstractParamInfo* info : infos) {
        if (info == nullptr) {
            continue;
        }
        if (const auto* valueInfo = dynamic_cast<const VParamInfo*>(info)) {
            VParamNameList::getReference().addVParamInfo(*valueInfo);
        } else if (const auto* nested = dynamic_cast<const ObjectClassInfo*>(info)) {
            // Descriptions are published as const; set-up happens once, while the schema
            // that owns the nested one is itself being set up.
            const_cast<ObjectClassInfo*>(nested)->setup();
        } else if (const auto* array = dynamic_cast<const ArrayParamInfo*>(info)) {
            if (const AbstractParamInfoList* elements = array->getParamList()) {
                registerParamNames(*elements);
            }
        }
    }
}

void ObjectClassInfo::setupNodeAndChildren() {
    setup();
    for (const AbstractParamInfo* info : m_params.view()) {
        if (const auto* nested = dynamic_cast<const ObjectClassInfo*>(info)) {
            const_cast<ObjectClassInfo*>(nested)->setupNodeAndChildren();
        } else if (const auto* valueInfo = dynamic_cast<const VParamInfo*>(info)) {
            VParamNameList::getReference().addVParamInfo(*valueInfo);
        }
    }
}

// ---- the parameter list ---------------------------------------------------------------

bool ObjectClassInfo::requireEmptyLookup(const char16_t* function, int line) const {
    if (m_lookupBuilt.load(std::memory_order_acquire)) {
        VAssertDoAssertion(function, line, "m_paramLookup.empty()");
        return false;
    }
    return true;
}

void ObjectClassInfo::appendParameter(OwnedInfo info) {
    if (!requireEmptyLookup(u"ObjectClassInfo::appendParameter", __LINE__)) {
        return;
    }
    if (!info) {
        VAssertDoAssertion(u"ObjectClassInfo::appendParameter", __LINE__, "pParam != NULL");
        return;
    }
    const std::uint16_t id = info->getId();
    const auto& view = m_params.view();
    const auto position = std::upper_bound(view.begin(), view.end(), id, [](std::uint16_t value, const AbstractParamInfo* p) {
        return value < p->getId();
    });
    m_params.insert(static_cast<std::size_t>(position - view.begin()), std::move(info));
    if (resolveDuplicates()) {
        VAssertDoAssertion(u"ObjectClassInfo::appendParameter", __LINE__, "!duplicatesExist");
    }
}

void ObjectClassInfo::appendParameters(OwnedInfoList infos) {
    if (!requireEmptyLookup(u"ObjectClassInfo::appendParameters", __LINE__)) {
        return;
    }
    for (OwnedInfo& info : infos) {
        if (info) {
            m_params.pushBack(std::move(info));
        } else {
            VAssertDoAssertion(u"ObjectClassInfo::appendParameters", __LINE__, "pParam != NULL");
        }
    }
    m_params.stableSort([](const AbstractParamInfo& a, const AbstractParamInfo& b) { return a.getId() < b.getId(); });
    if (resolveDuplicates()) {
        VAssertDoAssertion(u"ObjectClassInfo::appendParameters", __LINE__, "!duplicatesExist");
    }
}

// An implied description yields to an explicit one of the same id; two explicit ones are
// a real duplicate, logged and reported.
bool ObjectClassInfo::resolveDuplicates() {
    bool duplicatesExist = false;
    std::size_t i = 0;
    while (i + 1 < m_params.size()) {
        const AbstractParamInfo& first = *m_params.at(i);
        const AbstractParamInfo& second = *m_params.at(i + 1);
        if (first.getId() != second.getId()) {
            ++i;
            continue;
        }
        if (isImplied(first)) {
            m_params.remove(i);
        } else if (isImplied(second)) {
            m_params.remove(i + 1);
        } else {
            if (paramObjectLogger()->isErrorEnabled()) {
                paramObjectLogger()->logVARGS(VLogger::Error, u"ObjectClassInfo::resolveDuplicates", __LINE__,
                                              u"Duplicate VParamInfo = %d", first.getId());
            }
            duplicatesExist = true;
            ++i;
        }
    }
    return duplicatesExist;
}

bool ObjectClassInfo::removeParameterWithId(std::uint16_t id) {
    const auto& view = m_params.view();
    const auto it = std::find_if(view.begin(), view.end(), [id](const AbstractParamInfo* p) { return p->getId() == id; });
    if (it == view.end()) {
        VAssertDoAssertion(u"ObjectClassInfo::removeParameter", __LINE__, "false");
        return false;
    }
    m_params.remove(static_cast<std::size_t>(it - view.begin()));
    return true;
}

void ObjectClassInfo::removeParameter(std::uint16_t id) {
    if (requireEmptyLookup(u"ObjectClassInfo::removeParameter", __LINE__)) {
        removeParameterWithId(id);
    }
}

void ObjectClassInfo::removeParameters(const std::vector<std::uint16_t>& ids) {
    if (!requireEmptyLookup(u"ObjectClassInfo::removeParameters", __LINE__)) {
        return;
    }
    for (std::uint16_t id : ids) {
        removeParameterWithId(id);
    }
}

void ObjectClassInfo::replaceParameter(OwnedInfo info) {
    if (!info) {
        VAssertDoAssertion(u"ObjectClassInfo::replaceParameter", __LINE__, "pParam != NULL");
        return;
    }
    removeParameter(info->getId());
    appendParameter(std::move(info));
}

void ObjectClassInfo::replaceParameters(OwnedInfoList infos) {
    std::vector<std::uint16_t> ids;
    for (const OwnedInfo& info : infos) {
        if (info) {
            ids.push_back(info->getId());
        }
    }
    removeParameters(ids);
    appendParameters(std::move(infos));
}

// ---- the id lookup ----------------------------------------------------------------------

bool ObjectClassInfo::ensureLookup() const {
    if (m_lookupBuilt.load(std::memory_order_acquire)) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    if (m_lookupBuilt.load(std::memory_order_relaxed)) {
        return true;
    }
    m_paramLookup.build(m_params.view());
    m_lookupBuilt.store(true, std::memory_order_release);
    return false;
}

void ObjectClassInfo::clearLookupList() {
    const std::lock_guard<std::mutex> lock(m_lookupMutex);
    m_paramLookup.clear();
    m_lookupBuilt.store(false, std::memory_order_release);
}

const ObjectClassInfo::ParamLookup& ObjectClassInfo::getParamLookup() const {
    ensureLookup();
    return m_paramLookup.map();
}


// ---- finding and creating ---------------------------------------------------------------

const AbstractParamInfo* ObjectClassInfo::getParamInfoById(std::uint16_t id) const {
    const auto& view = m_params.view();
    const auto it = std::lower_bound(view.begin(), view.end(), id,
                                     [](const AbstractParamInfo* p, std::uint16_t value) { return p->getId() < value; });
    return it != view.end() && (*it)->getId() == id ? *it : nullptr;
}

ObjectClassInfo::OwnedParams ObjectClassInfo::createAllParametersForObject() const {
    ensureLookup();
    const AbstractParamInfoList* infos = getParamList();
    OwnedParams params;
    if (infos == nullptr) {
        VAssertDoAssertion(u"ObjectClassInfo::createAllParametersForObject", __LINE__, "pParamList != NULL");
        return params;
    }
    params.reserve(infos->size());
    for (const AbstractParamInfo* info : *infos) {
        if (std::unique_ptr<AbstractParam> param = info->createAbsParam()) {
            params.push_back(std::move(param));
        }
    }
    return params;
}

std::unique_ptr<AbstractParam> ObjectClassInfo::createParameterById(std::uint16_t id) const {
    const AbstractParamInfo* info = getParamInfoById(id);
    return info != nullptr ? info->createAbsParam() : nullptr;
}

const ObjectClassInfo* ObjectClassInfo::getCompatibleInfoForDevice(const VersionType& firmware) const {
    for (const VersionedObject* entry = this; entry != nullptr; entry = entry->getPreviousVersion()) {
        const auto* schema = dynamic_cast<const ObjectClassInfo*>(entry);
        if (schema == nullptr) {
            return nullptr;
        }
        if (schema->isCompatibleWithDeviceFirmware(firmware)) {
            return schema;
        }
    }
    return nullptr;
}

// ---- message references -------------------------------------------------------------------

bool ObjectClassInfo::areDuplicateMessagePackersPresent() const {
    IdAndIndexList sorted(m_messagePackers);
    std::sort(sorted.begin(), sorted.end(), [](const IdAndIndex& left, const IdAndIndex& right) {
        return left.id != right.id ? left.id < right.id : left.index < right.index;
    });
    bool duplicates = false;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] == sorted[i - 1]) {
            if (paramObjectLogger()->isTraceEnabled()) {
                paramObjectLogger()->logVARGS(VLogger::Trace, u"ObjectClassInfo::addSerializationMessagePackers",
                                              __LINE__, u"Duplicate message packer id = %d\n", sorted[i].id);
            }
            duplicates = true;
        }
    }
    return duplicates;
}

void ObjectClassInfo::addSerializationMessagePackers(const IdAndIndexList& packers) {
    m_messagePackers.insert(m_messagePackers.end(), packers.begin(), packers.end());
    if (areDuplicateMessagePackersPresent()) {
        VAssertDoAssertion(u"ObjectClassInfo::addSerializationMessagePackers", __LINE__,
                           "!areDuplicateMessagePackersPresent()");
    }
}

void ObjectClassInfo::removeSerializationMessagePackers(const IdAndIndexList& packers) {
    for (const IdAndIndex& packer : packers) {
        const auto it = std::find(m_messagePackers.begin(), m_messagePackers.end(), packer);
        if (it != m_messagePackers.end()) {
            m_messagePackers.erase(it);
        }
    }
}

// ---- rules --------------------------------------------------------------------------------

void ObjectClassInfo::addVerificationRule(std::unique_ptr<BaseVerificationRule> rule) {
    if (!rule) {
        return;
    }
    if (!m_pVerifierInfo) {
        m_pVerifierInfo = std::make_unique<VerifierInfo>();
    }
    m_pVerifierInfo->addRule(std::move(rule));
}

// ---- values as text -----------------------------------------------------------------------

InternationalString ObjectClassInfo::serializeParamAsString(const VParam& param) const {
    ObjectClassSerializerVisitor visitor;
    // Visiting only reads the parameter; the visitor interface is shared with editors.
    const_cast<VParam&>(param).accept(visitor);
    return visitor.takeResult();
}

void ObjectClassInfo::deserializeParamFromString(VParam& param, const char16_t* text) const {
    ObjectClassDeserialisationVisitor visitor(text);
    param.accept(visitor);
}

// ---- schema dump --------------------------------------------------------------------------

InternationalString ObjectClassInfo::serializeToXML(int mode) const {
    if (mode == -1) {
        return u"ObjectClassInfo";
    }
    if (mode == -2) {
        InternationalString text = u"Label=\"-1\" ";
        const InternationalString abbreviation(getAbbreviation());
        if (!abbreviation.empty()) {
            text += u"Abbrev=\"" + abbreviation + u"\" ";
        }
        text += u"ObjectId=\"" + decimal(getId()) + u"\">";
        return text;
    }
    if (mode < 0) {
        return {};
    }
    constexpr int kWrapInElement = 0x80;
    const InternationalString indent(static_cast<std::size_t>(mode & ~kWrapInElement), u'\t');
    InternationalString text = indent + u"<!-- " + m_name + u", ParamCount: " + decimal(static_cast<long long>(getParamCount())) + u" -->\n";
    for (const AbstractParamInfo* info : m_params.view()) {
        text += indent + u"<!-- Param Name: " + info->getName() + u" -->\n";
    }
    const int childMode = (mode | kWrapInElement) + 1;
    for (const AbstractParamInfo* info : m_params.view()) {
        text += info->serializeToXML(childMode);
    }
    return text;
}
