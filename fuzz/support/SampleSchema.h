#pragma once

#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

#include <memory>

namespace orv::fuzz {

class SampleObject : public ParamObject {
public:
    explicit SampleObject(const ObjectClassInfo& info) : ParamObject(info) {}
    SampleObject(const SampleObject&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<SampleObject>(*this); }
};

class SampleClassInfo : public ObjectClassInfo {
public:
    SampleClassInfo(std::uint16_t id, const char16_t* name);
    using ObjectClassInfo::appendParameter;
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override {
        return std::make_unique<SampleObject>(*this);
    }
};

// The schema the parameter-object XML target reads with, made once. Sample (7): Label (1),
// Enabled, Gain, Status (4, a status parameter, never read), Mode, Start (6), Period (8),
// Firmware (10), Address (12), Inputs (13), Day (14; no parameter takes its class id) and
// an array of Channel (9) objects, each with
// Number (1), Name (2) and an array of Point (11) objects holding a Value (1); and Level,
// a parameter standing alone.
class SampleSchema {
public:
    static const SampleSchema& get();

    SampleClassInfo sample{7, u"Sample"};
    IntegerParamInfo level{12, 4, 0, 0, u"Level", false, false, 0, 10};

private:
    SampleSchema();

    StringArrayMapper m_modes{StringMapper::StringList{u"Off", u"Low", u"High"}};
};

}  // namespace orv::fuzz
