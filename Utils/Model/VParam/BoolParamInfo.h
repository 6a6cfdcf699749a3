#pragma once

#include "Utils/Model/VParam/BoolFormatter.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <memory>

// The description of a boolean parameter: its initial value and the texts that show it
// (a formatter of its own, or one of the two shared defaults).
class BoolParamInfo : public VParamInfo {
public:
    // The shared default formatters: 0 "On"/"Off" (texts 340, 341), 1 "True"/"False" (213, 158).
    enum BoolMapperType : std::uint8_t { OnOffMapper = 0, TrueFalseMapper = 1 };

    // `formatter` is shared (not owned) and must outlive the info; null for a default.
    BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId, const char16_t* serializationName,
                  bool isStatus, bool isReadOnly, const BoolFormatter* formatter = nullptr);
    BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId, const char16_t* serializationName,
                  std::uint32_t attributes, const BoolFormatter* formatter = nullptr);
    // The info owns the formatter.
    BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId, const char16_t* serializationName,
                  bool isStatus, bool isReadOnly, std::unique_ptr<BoolFormatter> formatter);
    BoolParamInfo(std::uint16_t id, bool initialValue, int nameId, int descriptionId, const char16_t* serializationName,
                  std::uint32_t attributes, std::unique_ptr<BoolFormatter> formatter);
    // An owned formatter is copied; a shared one stays shared.
    BoolParamInfo(const BoolParamInfo& other);
    BoolParamInfo& operator=(const BoolParamInfo&) = delete;
    ~BoolParamInfo() override;

    bool getInitialValue() const { return m_initialValue; }
    // The info's own formatter, else the default of its mapper choice.
    const BoolFormatter& getFormatter() const;
    void setMapper(BoolMapperType mapper) { m_mapperType = mapper; }
    BoolMapperType getMapper() const { return m_mapperType; }

    // The texts of values in settings files, the same in every language.
    static const char16_t* getSerializationTrueString() { return u"On"; }
    static const char16_t* getSerializationFalseString() { return u"Off"; }
    static const char16_t* serialize(bool value) {
        return value ? getSerializationTrueString() : getSerializationFalseString();
    }

    std::unique_ptr<VParamInfo> clone() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    bool m_initialValue;
    const BoolFormatter* m_pFormatter;
    std::unique_ptr<BoolFormatter> m_ownedFormatter;
    BoolMapperType m_mapperType = OnOffMapper;
};
