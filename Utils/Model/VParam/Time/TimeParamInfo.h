#pragma once

#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/VParamInfo.h"

// The description of a time-stamp parameter, with its initial time.
class TimeParamInfo : public VParamInfo {
public:
    TimeParamInfo(std::uint16_t id, const TimeType& initialTime, int nameId, int descriptionId,
                  const char16_t* serializationName, bool isStatus, bool isReadOnly);
    TimeParamInfo(std::uint16_t id, const TimeType& initialTime, int nameId, int descriptionId,
                  const char16_t* serializationName, std::uint32_t attributes);
    TimeParamInfo(const TimeParamInfo&) = default;

    const TimeType& getInitalTime() const { return m_initialTime; }

    std::unique_ptr<VParamInfo> clone() const override;
    // The validator of the time parameters' formatter.
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    TimeParamInfo(const char* typeName, std::uint16_t id, const TimeType& initialTime, int nameId, int descriptionId,
                  const char16_t* serializationName, bool isStatus, bool isReadOnly);

    std::unique_ptr<VParam> createInitialParam() const override;

private:
    TimeType m_initialTime;
};
