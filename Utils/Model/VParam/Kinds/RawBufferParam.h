#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

// Opaque bytes of any length (a block of device data, a key, a hash), shown as upper-case
// hexadecimal text. Visitors see it through their generic value visit.
class RawBufferParam : public VParam {
public:
    using Bytes = std::vector<unsigned char>;

    explicit RawBufferParam(const VParamInfo& info);
    RawBufferParam(const VParamInfo& info, Bytes bytes);
    RawBufferParam(const VParamInfo& info, const unsigned char* data, std::int32_t length);
    RawBufferParam(const RawBufferParam& other);
    RawBufferParam& operator=(const RawBufferParam& other);
    ~RawBufferParam() override = default;

    const Bytes& getBytes() const { return m_bytes; }
    // Replaces the bytes when they differ and notifies the listeners.
    void setBytes(const Bytes& bytes);
    void setBytes(const unsigned char* data, std::int32_t length);

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    using VParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator==(const RawBufferParam& other) const { return m_bytes == other.m_bytes; }
    bool operator<(const VParam& other) const override;
    bool assign(const VParam& source, bool notify) override;
    // Decodes hexadecimal text (FormatException for any other character); the listeners
    // hear of a change. True when the bytes changed.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    // Removes all bytes; the listeners hear of it. False when already empty.
    bool clear() override;
    bool isEmpty() const override { return m_bytes.empty(); }
    bool resetToInitialValue() override { return clear(); }

protected:
    // The function name that the comparison and assignment reports carry.
    virtual const char16_t* reportName(const char16_t* operation) const;
    bool replaceBytes(Bytes bytes, bool notify);

private:
    Bytes m_bytes;
};

class RawBufferParamInfo : public VParamInfo {
public:
    RawBufferParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       bool isStatus, bool isReadOnly);
    RawBufferParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       std::uint32_t attributes);
    RawBufferParamInfo(const RawBufferParamInfo&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};
