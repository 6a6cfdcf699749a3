#pragma once

#include "Utils/Model/VParam/TParam.h"
#include "Utils/Model/VParam/VParamInfo.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <string>
#include <vector>

// A minimal typed parameter kind, declared the way every concrete kind is: an info with
// its initial value and range, and a parameter over TEParam<int>.
class TestIntInfo : public VParamInfo {
public:
    TestIntInfo(std::uint16_t id, int initialValue, std::uint32_t attributes = 0, int maximum = 1000)
        : VParamInfo("TestIntInfo", id, 0, 0, nullptr, attributes), m_initialValue(initialValue), m_maximum(maximum) {}

    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<TestIntInfo>(*this); }
    InternationalString serializeToXML(int mode) const override {
        return composeSchemaDump(
            mode, u"TestInt", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
            [this](const InternationalString& indent) { return schemaLine(indent, u"InitialValue", m_initialValue); });
    }

    int getInitialValue() const { return m_initialValue; }
    int getMaximum() const { return m_maximum; }

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    int m_initialValue;
    int m_maximum;
};

struct TestRangeError {
    int value;
};

class TestIntParam : public TEParam<int> {
public:
    TestIntParam(const TestIntInfo& info, int value) : TEParam<int>(info, value) {}
    TestIntParam(const TestIntParam& other) = default;
    TestIntParam& operator=(const TestIntParam& other) = default;

    std::unique_ptr<VParam> clone() const override { return std::make_unique<TestIntParam>(*this); }
    InternationalString toString() const override {
        return isEmpty() ? InternationalString() : InternationalString::fromAscii(std::to_string(getValue()));
    }
    bool fromString(const char16_t* text) override {
        return setValue(std::stoi(InternationalString(text).toUtf8()), true);
    }
    int getMaxFieldLength() const override { return 11; }
    bool isValid(const int& value) const override { return value >= 0 && value <= info().getMaximum(); }
    void validateValue(const int& value) const override {
        if (!isValid(value)) {
            throw TestRangeError{value};
        }
    }
    bool resetToInitialValue() override { return setValue(info().getInitialValue(), true); }

    const TestIntInfo& info() const { return static_cast<const TestIntInfo&>(getVParamInfo()); }
};

inline std::unique_ptr<VParam> TestIntInfo::createInitialParam() const {
    return std::make_unique<TestIntParam>(*this, m_initialValue);
}

// Counts notifications and remembers the parameter told.
class CountingListener : public VParamListener {
public:
    void paramChanged(VParam& param) override {
        ++calls;
        last = &param;
    }
    int calls = 0;
    const VParam* last = nullptr;
};
