#pragma once

#include "Utils/Model/Base/Key128Bit.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"

// A raw buffer that holds a 128-bit key (16 bytes) or a pair of them (32 bytes).
class Key128BitParam : public RawBufferParam {
public:
    explicit Key128BitParam(const VParamInfo& info);
    // The text's UTF-16 units taken as bytes, low byte first (8 or 16 units).
    Key128BitParam(const VParamInfo& info, const char16_t* text);
    Key128BitParam(const VParamInfo& info, const unsigned char* data, std::int32_t length);
    Key128BitParam(const Key128BitParam& other) = default;
    Key128BitParam& operator=(const Key128BitParam& other) = default;
    ~Key128BitParam() override = default;

    // The first 16 bytes as a key (zero-filled when fewer are held).
    Key128Bit getKey() const { return Key128Bit(getBytes()); }

    std::unique_ptr<VParam> clone() const override;
    using RawBufferParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator==(const Key128BitParam& other) const { return getBytes() == other.getBytes(); }
    bool operator<(const VParam& other) const override;
    int getMaxFieldLength() const override;
    void accept(VParamVisitor& visitor) override;
    using VParam::accept;

private:
    void setSourceData(const unsigned char* data, std::size_t length);
};

class Key128BitParamInfo : public VParamInfo {
public:
    Key128BitParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       bool isStatus, bool isReadOnly);
    Key128BitParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                       std::uint32_t attributes);
    Key128BitParamInfo(const Key128BitParamInfo&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};
