#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/AbstractParamInfo.h"

// The description of a list parameter: the description of its elements (an array and its
// elements share one id), the kinds of element it may hold, and its initial, minimum and
// maximum number of elements.
class ArrayParamInfo : public AbstractParamInfo {
public:
    // The element description is borrowed: it must outlive this description.
    ArrayParamInfo(const AbstractParamInfo& containedInfo, std::int32_t initialSize, std::int32_t minSize,
                   std::int32_t maxSize, const AbstractParamInfoList* elementInfos = nullptr);
    // The element description is owned.
    ArrayParamInfo(std::unique_ptr<AbstractParamInfo> containedInfo, std::int32_t initialSize, std::int32_t minSize,
                   std::int32_t maxSize, const AbstractParamInfoList* elementInfos = nullptr);
    // A fixed-size array.
    ArrayParamInfo(const AbstractParamInfo& containedInfo, std::int32_t size,
                   const AbstractParamInfoList* elementInfos = nullptr);
    ArrayParamInfo(const ArrayParamInfo&) = delete;
    ArrayParamInfo& operator=(const ArrayParamInfo&) = delete;
    ~ArrayParamInfo() override;

    const char16_t* getName() const override { return m_containedInfo.getName(); }
    const char16_t* getAbbreviation() const override { return m_containedInfo.getAbbreviation(); }
    const char16_t* getDescription() const override { return m_containedInfo.getDescription(); }
    const char16_t* getTooltip() const override { return m_containedInfo.getTooltip(); }
    const char16_t* getSerializationName() const override { return m_containedInfo.getSerializationName(); }
    VIconHandle getIcon() const override { return nullptr; }

    std::uint16_t getId() const override { return m_containedInfo.getId(); }
    const AbstractParamInfoList* getParamList() const override { return &m_elementInfos; }
    std::size_t getParamCount() const override { return 1; }
    std::unique_ptr<AbstractParam> createAbsParam() const override;

    bool isConfig() const override { return m_containedInfo.isConfig(); }
    bool isStatus() const override { return m_containedInfo.isStatus(); }
    bool isReadOnly() const override { return m_containedInfo.isReadOnly(); }
    bool isIdentification() const override { return m_containedInfo.isIdentification(); }
    bool isClassLevel() const override { return m_containedInfo.isClassLevel(); }
    bool isInitEmpty() const override { return m_containedInfo.isInitEmpty(); }
    bool isBitmap() const override { return m_containedInfo.isBitmap(); }
    bool isCapability() const override { return false; }
    bool isHidden() const override { return false; }

    // Mode -1 "[ArrayParamInfo]"; modes 0 and up the ParamContainerArray element with the
    // element description's attributes and the three sizes (always wrapped).
    InternationalString serializeToXML(int mode) const override;

    // The description from which new elements are created.
    virtual const AbstractParamInfo& getDefaultParamInfo() const { return m_containedInfo; }
    // True when the array holds one kind of element.
    virtual bool isHomogenous() const { return m_elementInfos.size() == 1; }

    const AbstractParamInfo& getContainedParamInfo() const { return m_containedInfo; }
    std::int32_t getInitialSize() const { return m_initialSize; }
    std::int32_t getMinSize() const { return m_minSize; }
    std::int32_t getMaxSize() const { return m_maxSize; }
    bool isStaticSize() const { return m_minSize == m_maxSize; }

protected:
    ArrayParamInfo(const char* typeName, const AbstractParamInfo& containedInfo, std::int32_t initialSize,
                   std::int32_t minSize, std::int32_t maxSize, const AbstractParamInfoList* elementInfos);
    bool ownsParamInfo() const { return m_ownedInfo != nullptr; }

private:
    void checkSizes() const;

    std::unique_ptr<AbstractParamInfo> m_ownedInfo;
    const AbstractParamInfo& m_containedInfo;
    AbstractParamInfoList m_elementInfos;
    std::int32_t m_initialSize;
    std::int32_t m_minSize;
    std::int32_t m_maxSize;
};
