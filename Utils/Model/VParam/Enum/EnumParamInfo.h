#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/IntegerParamInfo.h"

class StringMapper;

// The description of an enumerated parameter: an integer description with a mapper that
// names the values. Without explicit limits the limits are the mapper's, asked on every
// call (a mapper may change after the description is made). The mapper is borrowed unless
// the description was given it to own.
class EnumParamInfo : public IntegerParamInfo {
public:
    EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                  int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                  bool sortedByIndex);
    // The initial value is the mapper's minimum.
    EnumParamInfo(std::uint16_t id, const StringMapper& mapper, int nameId, int descriptionId,
                  const char16_t* serializationName, bool isStatus, bool isReadOnly, bool sortedByIndex);
    EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                  int descriptionId, const char16_t* serializationName, std::uint32_t attributes, bool sortedByIndex);
    // Limited to a sub-range of the mapper's values.
    EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                  int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                  bool sortedByIndex, std::int32_t constrainedMin, std::int32_t constrainedMax);
    EnumParamInfo(std::uint16_t id, const StringMapper& mapper, std::int32_t initialValue, int nameId,
                  int descriptionId, const char16_t* serializationName, std::uint32_t attributes, bool sortedByIndex,
                  std::int32_t constrainedMin, std::int32_t constrainedMax);
    ~EnumParamInfo() override;

    const StringMapper& getMapper() const { return *m_pMapper; }
    bool hasMapper() const { return m_pMapper != nullptr; }
    bool isSortedByIndex() const { return m_sortedByIndex; }
    bool isConstrained() const { return m_isConstrained; }
    // Hands the description a mapper to own, which replaces the current one; copies of the
    // description then get clones of it.
    void setOwnsMapper(std::unique_ptr<StringMapper> mapper);

    std::int32_t getMin() const override;
    std::int32_t getMax() const override;
    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    EnumParamInfo(const char* typeName, std::uint16_t id, const StringMapper* mapper, std::int32_t initialValue,
                  int nameId, int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                  bool sortedByIndex);
    EnumParamInfo(const char* typeName, std::uint16_t id, const StringMapper* mapper, int nameId, int descriptionId,
                  const char16_t* serializationName, bool isStatus, bool isReadOnly, bool sortedByIndex);
    EnumParamInfo(const EnumParamInfo& other);

    std::unique_ptr<VParam> createInitialParam() const override;

private:
    void checkConstrainedRange(std::int32_t constrainedMin, std::int32_t constrainedMax) const;
    InternationalString valuesBlock(const InternationalString& indent) const;

    const StringMapper* m_pMapper;
    std::unique_ptr<StringMapper> m_pOwnedMapper;
    bool m_sortedByIndex;
    bool m_isConstrained;
};
