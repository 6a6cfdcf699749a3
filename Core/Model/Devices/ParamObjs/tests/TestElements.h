#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

#include <memory>

// A concrete element whose kind is decided by the class info it is made from.
class TestElement : public FireSystemElement {
public:
    explicit TestElement(const ElementClassInfo& info) : FireSystemElement(info) {}
    TestElement(const TestElement&) = default;

    std::unique_ptr<FireSystemElement> clone() const override { return std::make_unique<TestElement>(*this); }
};

// An element class with one integer parameter (id 1001, initial 0).
class TestElementClassInfo : public ElementClassInfo {
public:
    explicit TestElementClassInfo(std::uint16_t id, const char16_t* name = u"Detector")
        : ElementClassInfo(InternationalString(name), id, VersionType(), VersionType()) {
        appendParameter(std::make_unique<IntegerParamInfo>(1001, 0, 0, 0, nullptr, 0, 0, 1000000));
        setup();
    }

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        return std::make_unique<TestElement>(*this);
    }
};

// The schema of test events: no parameters beyond what every event keeps.
class TestEventClassInfo : public ObjectClassInfo {
public:
    TestEventClassInfo()
        : ObjectClassInfo(InternationalString(u"Event"), 500, VersionType(), VersionType()) {}

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override {
        return std::make_unique<VEvent>(*this);
    }
};

// An event with the given sequence number (database number alike) and time stamp.
inline VEvent makeEvent(const TestEventClassInfo& info, std::uint32_t sequenceNumber, long long seconds = 0) {
    VEvent event(info);
    event.setSequenceNumber(sequenceNumber);
    event.setTimeStamp(TimeType(seconds));
    return event;
}
