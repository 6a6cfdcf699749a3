#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/ListModelListener.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"

namespace array_lists_test {

// Writes down each notification as one line, e.g. "removed [3,4] 4,5", describing every
// item while the notification is delivered: a removed item that is already gone shows up
// under the sanitizers, and a wrong one in the text.
class EventRecorder : public ListModelListener {
public:
    using Describe = std::function<std::string(const void*)>;

    EventRecorder(ListModel& model, Describe describe) : m_model(model), m_describe(std::move(describe)) {
        m_model.addListModelListener(*this);
    }
    ~EventRecorder() override { m_model.removeListModelListener(*this); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void itemsChanged(const ListModel& /*model*/, const std::vector<void*>& items) override {
        m_events.push_back("changed " + describe(items));
    }
    void itemsInserted(const ListModel& /*model*/, const std::vector<int>& indices) override {
        m_events.push_back("inserted " + join(indices));
    }
    void itemsRemoved(const ListModel& /*model*/, const std::vector<int>& indices,
                      const std::vector<void*>& items) override {
        m_events.push_back("removed " + join(indices) + " " + describe(items));
    }

    const std::vector<std::string>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    static std::string join(const std::vector<int>& indices) {
        std::string text = "[";
        for (std::size_t i = 0; i < indices.size(); ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(indices[i]);
        }
        return text + "]";
    }
    std::string describe(const std::vector<void*>& items) const {
        std::string text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            text += (i == 0 ? "" : ",") + m_describe(items[i]);
        }
        return text;
    }

    ListModel& m_model;
    Describe m_describe;
    std::vector<std::string> m_events;
};

// "7" for an element holding 7.0, "-" for an empty entry.
inline std::string describeElement(const AbstractParam* element) {
    if (element == nullptr) {
        return "-";
    }
    return std::to_string(static_cast<int>(dynamic_cast<const DoubleParam&>(*element).getValue()));
}

// Arrays of whole numbers held in double parameters; an array and its elements share the id.
class ArrayFixture {
protected:
    static constexpr std::uint16_t kArrayId = 901;

    std::unique_ptr<ArrayParam> makeArray(const ArrayParamInfo& info, const std::vector<int>& values) const {
        auto array = std::make_unique<ArrayParam>(info, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            dynamic_cast<DoubleParam&>(array->at(static_cast<std::int32_t>(i))).setValue(values[i], false);
        }
        return array;
    }
    // "1,2,-": the values of the array in order.
    static std::string valuesOf(const ArrayParam& array) {
        std::string text;
        for (const auto& element : array) {
            text += (text.empty() ? "" : ",") + describeElement(element.get());
        }
        return text;
    }
    // Puts an empty entry at the front, as a damaged or partly read array may hold one.
    static void prependEmptyEntry(ArrayParam& array) {
        ArrayParam::ElementList list;
        list.push_back(nullptr);
        array.addParameters(list, false);
    }

    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    DoubleParamInfo m_element{kArrayId, 0.0, 0, 0, u"Level", false, false, -100.0, 100.0};
};

}  // namespace array_lists_test
