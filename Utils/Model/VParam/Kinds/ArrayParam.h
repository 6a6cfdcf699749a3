#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/Model/VParam/AbstractParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"

// Chooses the element that ArrayParam::erase removes.
class ArrayParamErasePred {
public:
    virtual ~ArrayParamErasePred() = default;
    virtual bool operator()(const AbstractParam& element) const = 0;
};

// Orders elements for ArrayParam::sort: true when the first must come before the second.
class ArrayParamSortPred {
public:
    virtual ~ArrayParamSortPred() = default;
    virtual bool operator()(const AbstractParam& first, const AbstractParam& second) const = 0;
};

// A parameter whose value is an ordered list of element parameters, owned by the array.
//
// Keys: the array is addressed by its id, element i by the two-level key (array id, i), a
// parameter inside an object element by (array id, i, path in the element). Every key the
// array returns is such a full key, so index 0 and an index equal to the array's id are
// never mistaken for the array itself.
class ArrayParam : public AbstractParam {
public:
    using Element = std::unique_ptr<AbstractParam>;
    using ElementList = std::vector<Element>;

    // A size outside the description's limits is reported and gives an empty array.
    ArrayParam(const ArrayParamInfo& info, std::int32_t initialSize);
    ArrayParam(const ArrayParam& other);
    ArrayParam& operator=(const ArrayParam&) = delete;
    ~ArrayParam() override;

    // AbstractParam
    std::unique_ptr<AbstractParam> cloneAbsParam() const override;
    using AbstractParam::getParam;
    const AbstractParam* getParam(VParamKey& key) const override;
    const AbstractParamInfo& getAbsParamInfo() const override { return *m_pInfo; }
    const AbstractParamList* getParamList() const override;
    std::size_t getParamCount() const override { return m_elements.size(); }
    void validate(std::vector<Warning>& warnings) const override;
    VParamKeyList getDifferences(const AbstractParam& other) const override;
    // Raises std::bad_cast when `other` is not an array.
    bool operator==(const AbstractParam& other) const override;
    InternationalString toString() const override;
    void setup(ParamObjectFactory* factory) override;
    VParamKeyList assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                      InternationalStringList* texts) override;
    using AbstractParam::accept;
    void accept(AbstractParamVisitor& visitor) override;
    void mutateUsing(const AbstractParam& other) override;
    virtual bool isEmpty() const { return m_elements.empty(); }

    const ArrayParamInfo& getArrayParamInfo() const { return *m_pInfo; }
    std::int32_t getSize() const { return static_cast<std::int32_t>(m_elements.size()); }
    // Raises std::out_of_range for a position at or beyond the size.
    AbstractParam& at(std::int32_t index);
    const AbstractParam& at(std::int32_t index) const;
    // The element, or null (reported) for a position outside the array.
    AbstractParam* operator[](std::int32_t index);
    const AbstractParam* operator[](std::int32_t index) const;
    ElementList::const_iterator begin() const { return m_elements.begin(); }
    ElementList::const_iterator end() const { return m_elements.end(); }

    // The position of that very element, or -1.
    std::int32_t indexOf(const AbstractParam& element) const;
    // The position of the first element the predicate accepts, or -1. An empty function
    // raises std::bad_function_call.
    std::int32_t indexOf(const std::function<bool(const AbstractParam&)>& predicate) const;

    // Grows with new default elements (set up with the factory) or shrinks, destroying the
    // removed ones. A size outside the limits raises IntegerRangeException.
    void setSize(std::int32_t size, ParamObjectFactory* factory = nullptr);
    // The same, but a shrink hands the removed elements to `removed`, in position order,
    // instead of destroying them, so that whoever shows the array can still read them
    // while it tells its own listeners.
    void setSize(std::int32_t size, ParamObjectFactory* factory, ElementList& removed);
    // Inserts a new default element before `position` (0 to size); a full array is reported
    // and still grows. Returns the new element, or null for a bad position.
    AbstractParam* insertBefore(std::int32_t position, ParamObjectFactory* factory = nullptr);
    AbstractParam* add(ParamObjectFactory* factory = nullptr) { return insertBefore(getSize(), factory); }
    // Puts `element` at `position`; on success the array takes it and the old element is
    // handed to `released` (destroyed when that is null). A refused replacement leaves
    // `element` with the caller.
    bool replace(std::int32_t position, Element&& element, Element* released = nullptr);
    // Each removes one element and hands it back (null when refused or nothing matched);
    // dropping the result destroys it. Erasing below the minimum size is refused.
    Element erase(std::int32_t index);
    Element erase(const AbstractParam& element);
    Element erase(const ArrayParamErasePred& predicate);
    // A stable sort.
    void sort(const ArrayParamSortPred& predicate);
    // Inserts the listed elements ahead of the existing ones, in order, and empties the
    // list; beyond the maximum size raises IntegerRangeException and changes nothing.
    void addParameters(ElementList& elements, bool checkIds);
    ElementList removeAllParameters();

private:
    void changeSize(std::int32_t newSize, ElementList* removed = nullptr);
    bool isBelowMinimumAfterErase() const;
    Element removeAt(std::size_t position);
    Element createDefaultElement(ParamObjectFactory* factory) const;
    void checkRangeAfterChanges(const ArrayParam& source, const VParamKeyList* keys) const;
    VParamKeyList assignAllParameterData(const ArrayParam& source, InternationalStringList* texts);
    VParamKeyList assignSpecifiedParameterData(const ArrayParam& source, const VParamKeyList& keys,
                                               InternationalStringList* texts);
    VParamKey elementKey(std::size_t index) const;
    void appendRelativeKeys(VParamKeyList& out, VParamKeyList keys, std::size_t index) const;
    [[noreturn]] void raiseSizeRange(std::int64_t size, std::int32_t line) const;

    const ArrayParamInfo* m_pInfo;
    ElementList m_elements;
    mutable AbstractParamList m_view;
};
