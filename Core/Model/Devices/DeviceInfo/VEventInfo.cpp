#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"

#include "Core/Model/Devices/DBStorage/EventDatabaseManager.h"
#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/EventParamRegistry.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/EventLogPos.h"
#include "Core/Model/Devices/Serialization/MessagePacker/EventPacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/SequenceNumberIterator.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/Math/DataPoint.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

constexpr std::uint32_t kReadOnly = VParamInfo::attributeMask(VParamInfo::ReadOnlyType);
constexpr std::uint32_t kReadOnlyEmpty = kReadOnly | VParamInfo::attributeMask(VParamInfo::InitEmpty);
constexpr std::uint32_t kReadOnlyStatusEmpty = kReadOnlyEmpty | VParamInfo::attributeMask(VParamInfo::StatusType);
constexpr std::uint32_t kConfiguration = 0;
constexpr int kLastSecondOfDay = 86399;
constexpr std::uint32_t kHourMinuteSecondFields = 7;
constexpr unsigned kMinorFaultBit = 1U << EventCategory::MinorFault;
constexpr unsigned kTroubleBit = 1U << EventCategory::Trouble;
constexpr unsigned kDiagnosticBit = 1U << EventCategory::Diagnostic;
// An address below this level lies within one network: its text counts from the loop.
constexpr int kFirstNetworkLevel = 3;
constexpr int kLoopBaseLevel = 2;

// The device types by which events name the kind of device that raised them. The device
// catalogue fills its own mapper as the families load; until it offers one, events show
// the type as a number.
const StringMapper& deviceTypeMapper() {
    static const SparseStringMapper noDeviceTypes;
    return noDeviceTypes;
}

std::unique_ptr<VParamInfo> makeEnumInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue,
                                         int nameId, std::uint32_t attributes) {
    return std::make_unique<EnumParamInfo>(id, mapper, initialValue, nameId, 0, nullptr, attributes, true);
}

std::unique_ptr<VParamInfo> makeIntegerInfo(std::uint16_t id, int nameId, std::uint32_t attributes) {
    return std::make_unique<IntegerParamInfo>(id, 0, nameId, 0, nullptr, attributes, INT_MIN, INT_MAX);
}

std::unique_ptr<VParamInfo> makeBoolInfo(std::uint16_t id, int nameId, std::uint32_t attributes) {
    return std::make_unique<BoolParamInfo>(id, false, nameId, 0, nullptr, attributes);
}

std::unique_ptr<VParamInfo> makeStringInfo(std::uint16_t id, int nameId) {
    return std::make_unique<StringParamInfo>(id, nameId, 0, nullptr, kReadOnly, 0, INT_MAX, nullptr);
}

}  // namespace

VEventInfo::VEventInfo() : ObjectClassInfo(198, 0, VersionType(), VersionType()) { init(); }

VEventInfo::VEventInfo(unsigned nameStringId, int classId, const VersionType& lowest, const VersionType& highest)
    : ObjectClassInfo(static_cast<int>(nameStringId), static_cast<std::uint16_t>(classId), lowest, highest) {
    init();
}

VEventInfo::VEventInfo(const InternationalString& name, int classId, const VersionType& lowest,
                       const VersionType& highest)
    : ObjectClassInfo(name, static_cast<std::uint16_t>(classId), lowest, highest) {
    init();
}

VEventInfo::~VEventInfo() = default;

void VEventInfo::init() {
    // Called from the constructors, so this is the event category list's mapper whatever
    // a derived class answers later.
    const StringMapper& categories = VEventInfo::getCategoryMapper();
    const StringMapper& tableTypes = EventDatabaseManager::getReference().getTableTypeMapper();

    OwnedInfoList standard;
    standard.push_back(std::make_unique<TimeParamInfo>(TQKR::EventDateTime, TimeType(), 195, 0, nullptr, kReadOnly));
    standard.push_back(std::make_unique<DateOnlyParamInfo>(TQKR::EventDate, 196, 0, nullptr, kReadOnly, true, false));
    standard.push_back(std::make_unique<TimeOfDayParamInfo>(TQKR::EventTimeOfDay, 0, 197, 0, nullptr, kReadOnly,
                                                            kHourMinuteSecondFields, std::uint16_t{1}, 0,
                                                            kLastSecondOfDay));
    standard.push_back(makeIntegerInfo(TQKR::EventSequenceNumber, 329, kReadOnly));
    standard.push_back(makeIntegerInfo(TQKR::EventTroubleId, 330, kReadOnlyEmpty));
    standard.push_back(makeEnumInfo(TQKR::Event_Category, categories, categories.getMin(), 198, kReadOnly));
    standard.push_back(makeEnumInfo(TQKR::EventType, categories, categories.getMin(), 599, kReadOnly));
    standard.push_back(makeStringInfo(TQKR::EventMessage, 200));
    standard.push_back(std::make_unique<ImpliedParamInfo>(TQKR::EventState, 204, 0, nullptr, kReadOnly));
    standard.push_back(makeBoolInfo(TQKR::EventAcknowledged, 331, kReadOnly));
    standard.push_back(makeBoolInfo(TQKR::EventInactive, 211, kReadOnlyEmpty));
    standard.push_back(makeBoolInfo(TQKR::EventCleared, 209, kReadOnlyEmpty));
    standard.push_back(makeBoolInfo(TQKR::EventDisabled, 400, kReadOnlyStatusEmpty));
    standard.push_back(std::make_unique<AddressParamInfo>(TQKR::EventAddress, 501, 0, nullptr, kReadOnly));
    standard.push_back(makeEnumInfo(TQKR::EventDeviceType, deviceTypeMapper(), 0, 1541, kReadOnly));
    standard.push_back(makeStringInfo(TQKR::EventLocation, 202));
    standard.push_back(makeIntegerInfo(TQKR::EventModuleInfo, 749, kConfiguration));
    standard.push_back(makeBoolInfo(TQKR::EventDetailedFault, 1822, kConfiguration));
    standard.push_back(std::make_unique<UnsignedIntegerParamInfo>(TQKR::EventSerialNumber, 0U, 536, 0, nullptr,
                                                                  kReadOnlyEmpty, 0U, UINT_MAX));
    standard.push_back(std::make_unique<ImpliedParamInfo>(TQKR::EventUser, 337, 0, nullptr, kReadOnly));
    standard.push_back(makeEnumInfo(TQKR::EventTableType, tableTypes, tableTypes.getMin(), 1544, kReadOnlyEmpty));
    appendParameters(std::move(standard));
}

std::unique_ptr<ParamObject> VEventInfo::createParamObject() const { return std::make_unique<VEvent>(*this); }

const StringMapper& VEventInfo::getCategoryMapper() const {
    return EventCategoryList::getReference().getCategoryMapper();
}

const StringMapper* VEventInfo::getStringMapper(const char16_t* /*name*/) const { return nullptr; }

std::unique_ptr<BaseAddressParam> VEventInfo::createAddressParam(const AddressType& address) const {
    const bool withinNetwork = address.getMinLevel() < kFirstNetworkLevel && address.getMaxLevel() < kFirstNetworkLevel;
    return std::make_unique<AddressParam>(AddressParam::getUnassociatedAddressParamInfo(), address,
                                          withinNetwork ? kLoopBaseLevel : 0);
}

bool VEventInfo::filterEvent(const VEvent* /*event*/) const { return false; }

bool VEventInfo::isFaultUrgent(int /*troubleId*/) const { return false; }

std::shared_ptr<Task> VEventInfo::createUpdateTask(ConnectionMinder& /*minder*/) const { return nullptr; }

std::shared_ptr<RetrieveEventsTask> VEventInfo::createRetrieveEventsTask(FireSystemElement& /*element*/,
                                                                         std::shared_ptr<VConnection> /*connection*/,
                                                                         EventLogModel& /*log*/,
                                                                         MainViewController* /*controller*/,
                                                                         const TimeCatFilter* /*filter*/) const {
    return nullptr;
}

std::shared_ptr<RetrieveLogPositionTask> VEventInfo::createRetrieveLogPositionTask(
    FireSystemElement& /*element*/, std::shared_ptr<VConnection> /*connection*/) const {
    return nullptr;
}

std::unique_ptr<VEvent> VEventInfo::deserializeEvent(RecvStream& stream, std::uint16_t packetId,
                                                     const ElementClassInfo* classInfo,
                                                     const FireSystemElement* /*element*/,
                                                     std::vector<std::uint16_t>& failedPackets,
                                                     std::vector<std::uint16_t>& rejectedPackets) const {
    const auto* packer =
        dynamic_cast<const EventPacker*>(MessagePackerRegistry::getRegistry().getMessagePacker(packetId));
    if (packer == nullptr) {
        rejectedPackets.push_back(packetId);
        return nullptr;
    }
    bool ok = false;
    std::unique_ptr<VEvent> event = packer->createEvent(stream, ok, classInfo);
    if (event == nullptr) {
        VAssertDoAssertion(u"VEventInfo::deserializeEvent", __LINE__, "pEvent != NULL");
        failedPackets.push_back(packetId);
        return nullptr;
    }
    if (!ok) {
        failedPackets.push_back(packetId);
    }
    if (!packer->isValidMsg(*event)) {
        rejectedPackets.push_back(packetId);
    }
    return event;
}

EventLogPos VEventInfo::createIterator() const { return EventLogPos(std::make_unique<SequenceNumberIterator>(0U)); }

bool VEventInfo::doesLogContainGraphData(const VParamKey& key) const { return key.getId() == TQKR::CurrentValue; }

std::unique_ptr<DataPoint> VEventInfo::buildDataPointFromEvt(const VEvent& event, const VParamKey& key) const {
    VParamKey path(key);
    auto* value = dynamic_cast<VParam*>(const_cast<AbstractParam*>(event.getParam(path)));
    if (value == nullptr) {
        return nullptr;
    }
    return std::make_unique<DataPoint>(event.getTimeStamp(), *value, std::uint16_t{0});
}

unsigned VEventInfo::addImpliedCategories(unsigned mask) {
    if ((mask & kMinorFaultBit) != 0) {
        mask = (mask & ~kMinorFaultBit) | kTroubleBit;
    }
    return mask | kDiagnosticBit;
}

void VEventInfo::addImpliedCategories(std::vector<unsigned>& categories) {
    if (std::find(categories.begin(), categories.end(), EventCategory::Diagnostic) == categories.end()) {
        categories.push_back(EventCategory::Diagnostic);
    }
}

void VEventInfo::registerParamNames() {
    // Names with "::" are the registry's names of family parameters, not display texts.
    AbstractParamInfoList named;
    for (const AbstractParamInfo* info : *getParamList()) {
        if (info != nullptr && std::u16string_view(info->getName()).find(u"::") == std::u16string_view::npos) {
            named.push_back(info);
        }
    }
    if (!named.empty()) {
        ObjectClassInfo::registerParamNames(named);
    }
}

void VEventInfo::appendEventParameter(std::unique_ptr<VParamInfo> param) {
    if (param == nullptr) {
        VAssertDoAssertion(u"VEventInfo::appendEventParameter", __LINE__, "pParam != NULL");
        return;
    }
    const AbstractParamInfoList* params = getParamList();
    if (params == nullptr) {
        VAssertDoAssertion(u"VEventInfo::appendEventParameter", __LINE__, "pParamList != NULL");
        return;
    }
    const auto replaced = std::find_if(params->begin(), params->end(), [&](const AbstractParamInfo* existing) {
        return existing != nullptr && existing->getId() == param->getId();
    });
    if (replaced != params->end()) {
        // A family's own kind of a standard parameter keeps the standard name.
        param->setName((*replaced)->getName());
        removeParameter(param->getId());
    }
    appendParameter(std::move(param));
}

int VEventInfo::registerStandardParam(const char16_t* name, int id) {
    EventParamRegistry::getRegistry().addParam(name, id);
    return id;
}

int VEventInfo::registerCustomParam(const char16_t* name) { return EventParamRegistry::getRegistry().addCustomParam(name); }

int VEventInfo::getCustomParamId(const char16_t* name) const {
    const int id = EventParamRegistry::getRegistry().getParam(name);
    if (id == -1) {
        VAssertDoAssertion(u"VEventInfo::getCustomParamId", __LINE__, "id != -1");
    }
    return id;
}

std::unique_ptr<VParamInfo> VEventInfo::createEnumInfo(std::uint16_t id, const char16_t* name) const {
    const StringMapper* mapper = getStringMapper(name);
    if (mapper == nullptr) {
        VAssertDoAssertion(u"VEventInfo::createEnumInfo", __LINE__, "pMapper != NULL");
        const InternationalString text = formatString(u"The enum '%s' does not have a string mapper defined",
                                                      InternationalString(name == nullptr ? u"" : name));
        DefaultClientServices::reportIssue(text.c_str(), 0, false);
        VAssertDoAssertion(u"VEventInfo::createEnumInfo", __LINE__, "false");
        return nullptr;
    }
    return makeEnumInfo(id, *mapper, mapper->getMin(), 0, kConfiguration);
}
