#pragma once

#include "Utils/Model/VParam/Objects/ExtendableObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ExtendableParamObject.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ParamObjectListener.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <memory>
#include <vector>

// A concrete object and schema whose parameter list the tests build.
class TestObject : public ParamObject {
public:
    explicit TestObject(const ObjectClassInfo& info) : ParamObject(info) {}
    TestObject(const TestObject&) = default;
    using ParamObject::operator=;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<TestObject>(*this); }
    using ParamObject::getParamAt;
};

class TestClassInfo : public ObjectClassInfo {
public:
    explicit TestClassInfo(std::uint16_t id, const char16_t* name = u"Test", VersionType start = VersionType(),
                           VersionType end = VersionType(), bool overlapping = false)
        : ObjectClassInfo(InternationalString(name), id, start, end), m_overlapping(overlapping) {}

    using ObjectClassInfo::addVerificationRule;
    using ObjectClassInfo::appendParameter;
    using ObjectClassInfo::appendParameters;
    using ObjectClassInfo::ensureLookup;
    using ObjectClassInfo::removeParameter;
    using ObjectClassInfo::replaceParameter;
    using ObjectClassInfo::setAbbreviation;

    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override { return std::make_unique<TestObject>(*this); }
    bool mayHaveOverlappingParamIds() const override { return m_overlapping; }

    // Appends and returns the description (the schema owns it).
    template <class Info>
    Info& add(std::unique_ptr<Info> info) {
        Info& ref = *info;
        appendParameter(std::move(info));
        return ref;
    }

private:
    bool m_overlapping;
};

class TestExtendableObject : public ExtendableParamObject {
public:
    explicit TestExtendableObject(const ExtendableObjectClassInfo& info) : ExtendableParamObject(info) {}
    TestExtendableObject(const TestExtendableObject&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<TestExtendableObject>(*this); }
    using ParamObject::getParamAt;
};

class TestExtendableClassInfo : public ExtendableObjectClassInfo {
public:
    explicit TestExtendableClassInfo(std::uint16_t id)
        : ExtendableObjectClassInfo(InternationalString(u"Ext"), id, VersionType(), VersionType()) {}
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override {
        return std::make_unique<TestExtendableObject>(*this);
    }
};

inline std::unique_ptr<IntegerParamInfo> intInfo(std::uint16_t id, int initial = 0, const char16_t* name = nullptr,
                                                 std::uint32_t attributes = 0, int minimum = -1000000,
                                                 int maximum = 1000000) {
    auto info = std::make_unique<IntegerParamInfo>(id, initial, 0, 0, name, attributes, minimum, maximum);
    if (name != nullptr) {
        info->setName(name);
    }
    return info;
}

inline std::unique_ptr<BoolParamInfo> boolInfo(std::uint16_t id, bool initial = false, const char16_t* name = nullptr,
                                               std::uint32_t attributes = 0) {
    auto info = std::make_unique<BoolParamInfo>(id, initial, 0, 0, name, attributes);
    if (name != nullptr) {
        info->setName(name);
    }
    return info;
}

// Records every notification.
class RecordingObjectListener : public ParamObjectListener {
public:
    void objectParamsChanged(ParamObject& object, const VParamKeyList& keys) override {
        ++changeCalls;
        lastObject = &object;
        lastKeys = keys;
    }
    void objectMutated(ParamObject&) override { ++mutationCalls; }

    int changeCalls = 0;
    int mutationCalls = 0;
    const ParamObject* lastObject = nullptr;
    VParamKeyList lastKeys;
};
