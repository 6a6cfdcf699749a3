#pragma once

#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class ElementClassInfo;
class RecvStream;
class VEvent;
class VEventInfo;

// The packer of one kind of event record, from a device's event log or from the program
// itself. It reads a record into a new event made by its event info, then completes the
// event: the message text from a template with parameter fields, the date and time-of-day
// fields, the category and the address.
//
// A template is literal text with fields: "$" followed by the name of an event parameter
// (letters, digits and ':'), as the event parameter registry knows it; "$$" stands for one
// "$". "Level $Lvl at $Addr" gives the segments "Level " and " at " and the ids of Lvl
// and Addr; the message is each segment followed by the text of its field's parameter,
// "**" where the event lacks that parameter.
//
// Events are only ever read: building a record is a broken precondition. Like every
// packer, one instance serves all callers; the element class info handed to createEvent is
// kept only while that call runs (the packers of one registry are used by one thread at a
// time).
class EventPacker : public MessagePackerImpl {
public:
    // The template is string `messageStringId` of the language library, parsed here (0:
    // no template yet, see setMsgId). The packer owns the event info, which must not be
    // null, and runs its setup.
    EventPacker(std::int32_t packetId, int messageStringId, std::unique_ptr<VEventInfo> eventInfo);
    // The template is given; an unknown field is reported to the user. The event info
    // stays the caller's.
    EventPacker(std::int32_t packetId, const InternationalString& messageTemplate, const VEventInfo* eventInfo);
    // The same, owning the event info and running its setup.
    EventPacker(std::int32_t packetId, const InternationalString& messageTemplate,
                std::unique_ptr<VEventInfo> eventInfo);
    EventPacker(const EventPacker&) = delete;
    EventPacker& operator=(const EventPacker&) = delete;
    ~EventPacker() override;

    // No list: the fields of an event record are the event info's.
    const std::int32_t* getParameters(int& count) const override;

    // A new event read from the record at the front of the stream. `ok` tells whether the
    // record was read whole: a short or refused record still gives an event, completed
    // from what was read, and never an exception. The bytes the record took stay with the
    // event as its serial data, with this packer's packet id, and are consumed.
    std::unique_ptr<VEvent> createEvent(RecvStream& stream, bool& ok, const ElementClassInfo* classInfo) const;

    // Whether events of this packer have a message: its template is a numbered text.
    virtual bool isValidMsg(const VEvent& event) const;

    // Completes a read event, in this order: its addresses, its message, its date and
    // time-of-day fields, its category, and its address from the address parameter.
    void postProcess(VEvent& event) const;
    // Builds the message, lets the subclass adjust it and stores it in the event.
    void updateMessage(VEvent& event) const;
    // The template with the given texts in place of the fields, in order (nothing for a
    // field beyond the texts).
    InternationalString buildMessageWithStrings(const VEvent& event,
                                                const std::vector<InternationalString>& texts) const;

    const VEventInfo* getEventInfo() const { return m_pEventInfo; }
    // The ids of the template's fields in order; -1 for a name the registry does not know.
    const std::vector<int>& getParameterIds() const { return m_paramIds; }
    // The literal texts of the template in order, "$$" already turned into "$".
    const std::vector<InternationalString>& getMessageSegments() const { return m_messageSegments; }
    int getMessageStringId() const { return m_messageStringId; }
    // The registry's id of a parameter name; an unknown or null name is a broken
    // precondition and gives -1.
    static int getCustomId(const char16_t* name);

protected:
    void doBuildAndSend(int index, SendStream& stream, const ParamObject& object) const override;

    // Hook for subclasses that reword the built message; nothing here.
    virtual void postProcessMessage(InternationalString& message, VEvent& event) const;
    // Stores the message in the event, whose message must still be empty.
    virtual void addMessageParameter(VEvent& event) const;
    virtual InternationalString buildMessage(const VEvent& event) const;
    // Text `stringId` formatted with the event's trouble number, a blank, and the trouble
    // mapper's text of that number (nothing when the mapper has none).
    virtual InternationalString buildTroubleMessage(const VEvent& event, std::uint32_t stringId) const;
    // Sets the main category from getEventCategory and the detailed one from the packer's
    // own (or the main category when the packer has none).
    virtual void addTypeCategory(VEvent& event) const;
    // Trouble, unless a subclass knows better.
    virtual EventCategory::EventCategory getEventCategory(const VEvent& event) const;

    // Takes string `id` as the template and parses it again when it changed (0 keeps the
    // segments as they are).
    void setMsgId(int id);
    // 0 means the same as the main category.
    void setDetailedCategory(int detailedCategory) { m_detailedCategory = detailedCategory; }
    int getDetailedCategorySetting() const { return m_detailedCategory; }
    // The trouble mapper's text of the number, or the empty text outside its range.
    InternationalString getTroubleMessageStr(const VEvent& event, int troubleNumber) const;
    // The date (101) and time of day (102) of the time stamp (100), when it is set.
    void addTimeDateOnlyFields(VEvent& event) const;
    // The class info of the element whose record createEvent is reading; null otherwise.
    const ElementClassInfo* getElementClassInfo() const { return m_pClassInfo; }

    void parseMessage();
    void parseFields(const InternationalString& messageTemplate, bool reportUnknown);

private:
    // Clears the class info when createEvent leaves, by return or by exception.
    class ClassInfoScope;

    int m_detailedCategory = 0;
    mutable const ElementClassInfo* m_pClassInfo = nullptr;
    std::unique_ptr<VEventInfo> m_ownedEventInfo;
    const VEventInfo* m_pEventInfo = nullptr;
    std::vector<InternationalString> m_messageSegments;
    std::vector<int> m_paramIds;
    int m_messageStringId = 0;
};
