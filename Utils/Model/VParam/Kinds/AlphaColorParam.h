#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/Kinds/AlphaColor.h"
#include "Utils/Model/VParam/TParam.h"

class AlphaColorParamInfo;

// A colour chosen by the user. Its text (and settings) form is the combined value
// alpha * 2^24 + (colour & 0xFFFFFF) read as a signed 32-bit decimal, so opaque colours
// are negative numbers; reading reverses the packing exactly.
class AlphaColorParam : public TEParam<AlphaColor> {
public:
    AlphaColorParam(const AlphaColorParamInfo& info, const AlphaColor& color);
    AlphaColorParam(const AlphaColorParam& other);
    ~AlphaColorParam() override = default;

    AlphaColorParam& operator=(const AlphaColorParam& other);
    AlphaColorParam& operator=(const AlphaColor& color);
    AlphaColorParam& operator=(std::uint32_t combined);

    const AlphaColor& getAlphaColor() const { return storage(); }
    // Changes made through this reference notify nobody.
    AlphaColor& getEditableAlphaColor() { return storage(); }
    std::uint32_t getCombinedColor() const { return storage().getCombined(); }

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return 11; }
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    static const AlphaColorParamInfo& getUnassociatedAlphaColorParamInfo();
};

class AlphaColorParamInfo : public VParamInfo {
public:
    AlphaColorParamInfo(std::uint16_t id, const AlphaColor& initialColor, int nameId, int descriptionId,
                        const char16_t* serializationName, bool isStatus, bool isReadOnly);
    AlphaColorParamInfo(std::uint16_t id, const AlphaColor& initialColor, int nameId, int descriptionId,
                        const char16_t* serializationName, std::uint32_t attributes);
    AlphaColorParamInfo(const AlphaColorParamInfo&) = default;
    ~AlphaColorParamInfo() override = default;

    const AlphaColor& getInitialValue() const { return m_initialColor; }

    std::unique_ptr<VParamInfo> clone() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    AlphaColor m_initialColor;
};
