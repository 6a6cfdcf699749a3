#pragma once

#include "Utils/Model/VParam/Objects/ParamObject.h"

class ChangeOverDataClassInfo;

// The day/night alarm-level changeover settings of a device: whether changeover is on,
// when day and night start, the holidays and the working days.
class ChangeOverData : public ParamObject {
public:
    explicit ChangeOverData(const ChangeOverDataClassInfo& classInfo);
    ChangeOverData(const ChangeOverData& other) = default;

    std::unique_ptr<ParamObject> cloneObj() const override;
};
