#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Utils/Model/VParam/Objects/BaseVerificationRule.h"

// The class of a node of the logical site structure: it carries a site abbreviation and
// comments, holds up to 2048 children and is checked for site abbreviations used twice
// within one structure.
class LogicalNodeInfo : public ElementClassInfo {
public:
    static constexpr std::uint16_t DefaultTypeId = 100;
    static constexpr std::uint16_t ContainerTypeId = 101;
    static constexpr std::uint16_t SiteAbbreviationParamId = 800;
    static constexpr std::uint16_t CommentsParamId = 801;
    // The message that carries a node's own parameters.
    static constexpr std::uint16_t ParametersMessageId = 11860;

    InternationalString serializeToXML(int level) const override;
    bool isLogicalNode() const override { return true; }
    unsigned getCapacity() const override { return 0; }
    // A node's parameter message is often shorter than the newest layout: not an error.
    bool shouldReportTruncatedData(unsigned messageId, unsigned flags) const override;

protected:
    // The main program's logical node: "Logical Node", type 100.
    LogicalNodeInfo();
    LogicalNodeInfo(int nameId, std::uint16_t typeId);

    // The standard parameters with a location of any length, then the site abbreviation
    // (1 to 4 characters) and the comments.
    void setupParamInfo() override;
    void defineSerializationMessageIds(IdAndIndexList& messageIds) override;
    int getMaxAllowedChildAddress(const ElementClassInfo* child) const override;

private:
    void initialise();
};

// Reports a site abbreviation that more than one node of a logical structure uses. Only
// the top node of a structure is examined, so each duplicate is reported once.
class DuplicateAbbreviationRule : public BaseVerificationRule {
public:
    static constexpr int RuleId = 6052;

    const char16_t* getRule() const override;
    int getRuleId() const override { return RuleId; }

protected:
    void verify(const ParamObject& object) override;
};
