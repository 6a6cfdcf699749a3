#include "Core/Model/Devices/Serialization/MessagePacker/EventPacker.h"

#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/EventParamRegistry.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

namespace {

// Shown for a field whose parameter the event lacks.
constexpr std::u16string_view kMissingField = u"**";
constexpr std::int32_t kNotYetImplementedText = 203;
constexpr char16_t kFieldMark = u'$';
// Field names are the registry's names: Latin letters, digits and the ':' of "tqkr::".
constexpr char16_t kLastNameCharacter = 0xFF;

bool isFieldNameCharacter(char16_t c) {
    if (c > kLastNameCharacter) {
        return false;
    }
    const bool asciiLetterOrDigit = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    const bool latinLetter = c >= 0xC0 && c != 0xD7 && c != 0xF7;
    return asciiLetterOrDigit || latinLetter || c == u':';
}

// Holds the read mark of a stream and rewinds to it when the reader leaves early, so
// that a stream never keeps a mark nobody will clear.
class StreamMark {
public:
    explicit StreamMark(RecvStream& stream) : m_stream(stream) { m_stream.lock(); }
    StreamMark(const StreamMark&) = delete;
    StreamMark& operator=(const StreamMark&) = delete;
    ~StreamMark() {
        if (m_held) {
            m_stream.clearLock();
        }
    }
    // Rewinds to the mark, drops it and answers the bytes read since.
    std::int32_t release() {
        m_held = false;
        return m_stream.clearLock();
    }

private:
    RecvStream& m_stream;
    bool m_held = true;
};

}  // namespace

class EventPacker::ClassInfoScope {
public:
    ClassInfoScope(const EventPacker& packer, const ElementClassInfo* classInfo)
        : m_packer(packer), m_previous(packer.m_pClassInfo) {
        m_packer.m_pClassInfo = classInfo;
    }
    ClassInfoScope(const ClassInfoScope&) = delete;
    ClassInfoScope& operator=(const ClassInfoScope&) = delete;
    ~ClassInfoScope() { m_packer.m_pClassInfo = m_previous; }

private:
    const EventPacker& m_packer;
    const ElementClassInfo* m_previous;
};

EventPacker::EventPacker(std::int32_t packetId, int messageStringId, std::unique_ptr<VEventInfo> eventInfo)
    : MessagePackerImpl(packetId), m_ownedEventInfo(std::move(eventInfo)), m_pEventInfo(m_ownedEventInfo.get()) {
    if (messageStringId != 0) {
        m_messageStringId = messageStringId;
        parseMessage();
    }
    if (m_ownedEventInfo == nullptr) {
        VAssertDoAssertion(u"EventPacker::EventPacker", __LINE__, "pEventInfo != NULL");
        return;
    }
    m_ownedEventInfo->setup();
}

EventPacker::EventPacker(std::int32_t packetId, const InternationalString& messageTemplate,
                         const VEventInfo* eventInfo)
    : MessagePackerImpl(packetId), m_pEventInfo(eventInfo) {
    parseFields(messageTemplate, true);
}

EventPacker::EventPacker(std::int32_t packetId, const InternationalString& messageTemplate,
                         std::unique_ptr<VEventInfo> eventInfo)
    : MessagePackerImpl(packetId), m_ownedEventInfo(std::move(eventInfo)), m_pEventInfo(m_ownedEventInfo.get()) {
    parseFields(messageTemplate, true);
    if (m_ownedEventInfo == nullptr) {
        VAssertDoAssertion(u"EventPacker::EventPacker", __LINE__, "pEventInfo != NULL");
        return;
    }
    m_ownedEventInfo->setup();
}

EventPacker::~EventPacker() = default;

const std::int32_t* EventPacker::getParameters(int& count) const {
    count = 0;
    return nullptr;
}

void EventPacker::doBuildAndSend(int /*index*/, SendStream& /*stream*/, const ParamObject& /*object*/) const {
    VAssertDoAssertion(u"EventPacker::doBuildAndSend", __LINE__, "false");
}

// ---- the template ----------------------------------------------------------------------

void EventPacker::parseMessage() {
    std::optional<InternationalString> text;
    if (m_messageStringId != 0) {
        text = findStringResource(m_messageStringId);
        if (!text) {
            text = findStringResource(kNotYetImplementedText);
        }
        if (!text) {
            VAssertDoAssertion(u"EventPacker::parseMessage", __LINE__, "false");
        }
    }
    const InternationalString message = text.value_or(InternationalString());
    if (message.empty()) {
        VAssertDoAssertion(u"EventPacker::parseMessage", __LINE__, "!msg.empty()");
    }
    parseFields(message, true);
}

void EventPacker::parseFields(const InternationalString& messageTemplate, bool reportUnknown) {
    m_messageSegments.clear();
    m_paramIds.clear();
    const std::size_t length = messageTemplate.size();
    std::size_t position = 0;
    while (true) {
        InternationalString segment;
        while (position < length) {
            const char16_t c = messageTemplate[position];
            if (c == kFieldMark) {
                if (position + 1 < length && messageTemplate[position + 1] == kFieldMark) {
                    segment.push_back(kFieldMark);
                    position += 2;
                    continue;
                }
                break;
            }
            segment.push_back(c);
            ++position;
        }
        m_messageSegments.push_back(std::move(segment));
        if (position >= length) {
            return;
        }
        ++position;  // the field mark
        const std::size_t nameStart = position;
        while (position < length && isFieldNameCharacter(messageTemplate[position])) {
            ++position;
        }
        const InternationalString name = messageTemplate.substr(nameStart, position - nameStart);
        const int paramId = EventParamRegistry::getRegistry().getParam(name.c_str());
        if (paramId == -1 && reportUnknown) {
            const InternationalString issue =
                formatString(u"Parameter '%s' not found for VEvent string '%s'", name, messageTemplate);
            DefaultClientServices::reportIssue(issue.c_str(), 0, false);
            VAssertDoAssertion(u"EventPacker::parseFields", __LINE__, "paramId != -1");
        }
        m_paramIds.push_back(paramId);
        if (position >= length) {
            return;
        }
    }
}

void EventPacker::setMsgId(int id) {
    if (id == m_messageStringId) {
        return;
    }
    m_messageStringId = id;
    if (id != 0) {
        parseMessage();
    }
}

int EventPacker::getCustomId(const char16_t* name) {
    if (name == nullptr) {
        VAssertDoAssertion(u"EventPacker::getCustomId", __LINE__, "str != NULL");
        return -1;
    }
    const int id = EventParamRegistry::getRegistry().getParam(name);
    if (id == -1) {
        VAssertDoAssertion(u"EventPacker::getCustomId", __LINE__, "id != -1");
    }
    return id;
}

// ---- the message -----------------------------------------------------------------------

InternationalString EventPacker::buildMessage(const VEvent& event) const {
    if (m_messageSegments.size() > m_paramIds.size() + 1) {
        VAssertDoAssertion(u"EventPacker::buildMessage", __LINE__,
                           "m_messageSegments.size() <= m_paramIds.size() || "
                           "m_messageSegments.size() == m_paramIds.size() + 1");
    }
    InternationalString message;
    for (std::size_t i = 0; i < m_messageSegments.size(); ++i) {
        message += m_messageSegments[i];
        if (i >= m_paramIds.size()) {
            continue;
        }
        const int id = m_paramIds[i];
        const AbstractParam* param =
            id >= 0 && id <= UINT16_MAX ? event.getParam(static_cast<std::uint16_t>(id)) : nullptr;
        if (param != nullptr) {
            message += param->toString();
        } else {
            message += kMissingField;
        }
    }
    return message;
}

InternationalString EventPacker::buildMessageWithStrings(const VEvent& /*event*/,
                                                         const std::vector<InternationalString>& texts) const {
    if (m_messageSegments.size() > texts.size() + 1) {
        VAssertDoAssertion(u"EventPacker::buildMessageWithStrings", __LINE__,
                           "m_messageSegments.size() <= strs.size() || m_messageSegments.size() == strs.size() + 1");
    }
    InternationalString message;
    for (std::size_t i = 0; i < m_messageSegments.size(); ++i) {
        message += m_messageSegments[i];
        if (i < texts.size()) {
            message += texts[i];
        }
    }
    return message;
}

void EventPacker::postProcessMessage(InternationalString& /*message*/, VEvent& /*event*/) const {}

void EventPacker::updateMessage(VEvent& event) const {
    InternationalString message = buildMessage(event);
    postProcessMessage(message, event);
    AbstractParam* param = event.getEditableParam(TQKR::EventMessage);
    if (param == nullptr) {
        VAssertDoAssertion(u"EventPacker::updateMessage", __LINE__, "pParam != NULL");
        return;
    }
    dataFromString(*param, message);
}

void EventPacker::addMessageParameter(VEvent& event) const {
    const auto* message = event.getParamAs<StringParam>(TQKR::EventMessage);
    if (message == nullptr || !message->getValue().empty()) {
        VAssertDoAssertion(u"EventPacker::addMessageParameter", __LINE__,
                           "dynamic_cast<const StringParam*>(event.getParam( VParamKey(TQKR::EventMessage) ))->"
                           "length() == 0");
    }
    updateMessage(event);
}

InternationalString EventPacker::buildTroubleMessage(const VEvent& event, std::uint32_t stringId) const {
    int troubleNumber = 0;
    if (const auto* trouble = event.getParamAs<IntegerParam>(TQKR::EventTroubleId)) {
        troubleNumber = trouble->isEmpty() ? 0 : trouble->getValue();
    } else {
        VAssertDoAssertion(u"EventPacker::buildTroubleMessage", __LINE__, "false");
    }
    const InternationalMsg formatted(static_cast<std::int32_t>(stringId), troubleNumber);
    return formatted.getString() + u" " + getTroubleMessageStr(event, troubleNumber);
}

InternationalString EventPacker::getTroubleMessageStr(const VEvent& event, int troubleNumber) const {
    const VEventInfo* info = event.getEventInfo();
    if (info == nullptr) {
        VAssertDoAssertion(u"EventPacker::getTroubleMessageStr", __LINE__, "pEventInfo != NULL");
        return {};
    }
    const StringMapper& mapper = info->getTroubleMapper();
    if (troubleNumber < mapper.getMin() || troubleNumber > mapper.getMax()) {
        return {};
    }
    return mapper.getString(troubleNumber);
}

// ---- completing the event --------------------------------------------------------------

void EventPacker::addTimeDateOnlyFields(VEvent& event) const {
    const auto* time = event.getParamAs<TimeParam>(TQKR::EventDateTime);
    if (time == nullptr) {
        VAssertDoAssertion(u"EventPacker::addTimeDateOnlyFields", __LINE__, "pTimeParam != NULL");
        return;
    }
    if (time->isEmpty()) {
        return;
    }
    const TimeType stamp = time->getTime();
    if (AbstractParam* date = event.getEditableParam(TQKR::EventDate)) {
        // A date the parameter cannot show (a device clock far off) leaves the date empty
        // rather than stale.
        if (!dataFromDate(*date, DateOnlyType(stamp))) {
            if (auto* value = dynamic_cast<VParam*>(date)) {
                value->clear();
            }
        }
    }
    auto* timeOfDay = event.getEditableParamAs<TimeOfDayParam>(TQKR::EventTimeOfDay);
    if (timeOfDay == nullptr) {
        VAssertDoAssertion(u"EventPacker::addTimeDateOnlyFields", __LINE__, "pTimeOfDay != NULL");
        return;
    }
    try {
        timeOfDay->setTime(stamp);
    } catch (const BaseException&) {
        timeOfDay->clear();
    }
}

EventCategory::EventCategory EventPacker::getEventCategory(const VEvent& /*event*/) const {
    return EventCategory::Trouble;
}

void EventPacker::addTypeCategory(VEvent& event) const {
    const EventCategory::EventCategory category = getEventCategory(event);
    event.setCategory(category);
    event.setDetailedCategory(m_detailedCategory != 0 ? static_cast<EventCategory::EventCategory>(m_detailedCategory)
                                                      : category);
}

bool EventPacker::isValidMsg(const VEvent& /*event*/) const { return m_messageStringId != 0; }

void EventPacker::postProcess(VEvent& event) const {
    event.updateAddresses();
    addMessageParameter(event);
    addTimeDateOnlyFields(event);
    addTypeCategory(event);
    if (const auto* address = event.getParamAs<BaseAddressParam>(TQKR::EventAddress)) {
        event.setAddress(address->getAddress());
    }
}

std::unique_ptr<VEvent> EventPacker::createEvent(RecvStream& stream, bool& ok,
                                                 const ElementClassInfo* classInfo) const {
    ok = false;
    const ClassInfoScope classInfoScope(*this, classInfo);
    StreamMark mark(stream);
    if (m_pEventInfo == nullptr) {
        VAssertDoAssertion(u"EventPacker::createEvent", __LINE__, "m_pVEventInfo != NULL");
        return nullptr;
    }
    std::unique_ptr<ParamObject> object = m_pEventInfo->createParamObject();
    if (object == nullptr) {
        VAssertDoAssertion(u"EventPacker::createEvent", __LINE__, "pObject != NULL");
        return nullptr;
    }
    if (dynamic_cast<VEvent*>(object.get()) == nullptr) {
        VAssertDoAssertion(u"EventPacker::createEvent", __LINE__, "pEvent != NULL");
        return nullptr;
    }
    std::unique_ptr<VEvent> event(static_cast<VEvent*>(object.release()));
    event->setup(nullptr);

    try {
        receiveAndExtract(stream, *event);
        ok = true;
    } catch (const BaseException&) {
        // A record cut short or refused still becomes an event, with what was read.
        ok = false;
    }
    postProcess(*event);

    const std::int32_t taken = mark.release();
    if (taken > 0) {
        const StreamBytesPtr record = stream.getData(taken, false);
        event->setSerialData(*record, static_cast<std::uint16_t>(getPacketId()));
        stream.skipData(taken);
    }
    event->onCompleteBuild();
    return event;
}
