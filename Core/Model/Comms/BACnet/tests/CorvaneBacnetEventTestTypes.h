#pragma once

#include "Core/Model/Comms/BACnet/CorvaneBacnetEventInfo.h"
#include "Core/Model/Comms/BACnet/CorvaneUnknownBacnetEventInfo.h"
#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"

#include <cstdint>
#include <limits>
#include <vector>

// The core texts plus those the BACnet event types need: an event category has a value
// only when its text is there when the first event type is built, and the unknown-event
// packer's template is its name.
inline std::shared_ptr<MapStringTable> makeBacnetEventTexts() {
    std::shared_ptr<MapStringTable> texts = makeEnglishCoreStringTable();
    texts->setString(CorvaneUnknownBacnetEventInfo::kNameTextId, u"Unknown Event");
    const std::pair<std::uint32_t, const char16_t*> categories[] = {
        {537, u"None"},   {454, u"Alarm"},     {726, u"Minor Fault"}, {35197, u"Notify"}, {35235, u"Advisory"},
        {653, u"Alert"},  {652, u"Action"},    {650, u"Fire 1"},      {651, u"Fire 2"},   {33829, u"Trouble"},
        {731, u"Diagnostic"},
    };
    for (const auto& [id, text] : categories) {
        texts->setString(id, text);
    }
    return texts;
}

// A BACnet event type as a family defines one: extra parameters 600 (unsigned), 601
// (boolean) and 114 (the event state, an integer), of which getExtraParameterIds names
// the ones the records carry, and a category that every event of the type gets.
class TestBacnetEventInfo : public CorvaneBacnetEventInfo {
public:
    static constexpr std::uint16_t kCountParamId = 600;
    static constexpr std::uint16_t kFlagParamId = 601;
    static constexpr std::uint16_t kEventStateParamId = 114;

    TestBacnetEventInfo(int eventId, std::vector<std::uint32_t> extraIds, EventCategory::EventCategory category)
        : CorvaneBacnetEventInfo(203, eventId, VersionType(), VersionType()),
          m_extraIds(std::move(extraIds)),
          m_category(category) {
        appendEventParameter(std::make_unique<UnsignedIntegerParamInfo>(kCountParamId, 0U, 0, 0, u"count", 0U, 0U,
                                                                        std::numeric_limits<std::uint32_t>::max()));
        appendEventParameter(std::make_unique<BoolParamInfo>(kFlagParamId, false, 0, 0, u"flag", false, false));
        appendEventParameter(std::make_unique<IntegerParamInfo>(kEventStateParamId, 0, 0, 0, u"state", false, false,
                                                                -100, 100));
    }

    const std::vector<std::uint32_t>& getExtraParameterIds() const override { return m_extraIds; }
    void prepareEvent(VEvent& event) const override { event.setCategory(m_category); }
    int getExpectedEventId() const override { return getId(); }

    const ElementClassInfo& getFamilyRoot() const override {
        static const Root root;
        return root;
    }
    std::vector<unsigned> getValidCategories() const override { return {static_cast<unsigned>(m_category)}; }
    const StringMapper& getTroubleMapper() const override {
        static const StringArrayMapper none;
        return none;
    }

private:
    class Root final : public ElementClassInfo {
    public:
        Root() : ElementClassInfo(InternationalString(u"root"), 1, VersionType(), VersionType()) {}
        std::unique_ptr<FireSystemElement> createElement() const override { return nullptr; }
    };

    std::vector<std::uint32_t> m_extraIds;
    EventCategory::EventCategory m_category;
};
