#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

#include <vector>

class FireSystemElement;

// The report of a device whose configuration holds values out of range, for the tasks
// that correct those values or only show them: a heading naming the device, what happens
// next, and the bad parameters, one a line.
class BuildBadDeviceParamsInterface {
public:
    // Texts of the report, by number.
    static constexpr int CorrectingHeadingText = 1031;
    static constexpr int DisplayingHeadingText = 1100;
    static constexpr int PropertyPagesFirstText = 1069;
    static constexpr int CancelDropsConnectionText = 1067;
    static constexpr int CancelLeavesInvalidText = 1068;
    static constexpr int LevelText = 242;
    // A key of this first id addresses a parameter of a child element: its next level is the
    // child's sub-address and the rest the key within the child.
    static constexpr VParamKey::IdType ChildParamId = 5;

    // The element must outlive this object.
    BuildBadDeviceParamsInterface(FireSystemElement& element, std::vector<VParamKey> badKeys,
                                  bool dropConnectionOnCancel);
    virtual ~BuildBadDeviceParamsInterface() = default;

    // The whole report: the heading for correcting or for displaying only, when correcting
    // what a cancel does, then the parameters.
    virtual InternationalString buildMessage(bool correcting) const;
    // A line per bad parameter: for a child's parameter the child's class name and address
    // number first, then the parameter's name and, for a key of several levels, its level.
    // A key that names no parameter is reported and left out.
    InternationalString buildMsgForParams() const;

    FireSystemElement& getElement() const { return m_element; }
    const std::vector<VParamKey>& getBadKeys() const { return m_badKeys; }
    bool dropsConnectionOnCancel() const { return m_dropConnectionOnCancel; }

protected:
    BuildBadDeviceParamsInterface(const BuildBadDeviceParamsInterface&) = default;
    BuildBadDeviceParamsInterface& operator=(const BuildBadDeviceParamsInterface&) = delete;

private:
    InternationalString buildLine(const VParamKey& key) const;

    FireSystemElement& m_element;
    std::vector<VParamKey> m_badKeys;
    bool m_dropConnectionOnCancel;
};
