#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An ordered list that owns its elements and also offers them as a plain pointer vector,
// the form in which parameter containers publish their children (getParamList). Both
// vectors change together, so the published view never holds a dangling pointer.
template <class T, class ViewPtr = T*>
class OwningPointerList {
public:
    using Owned = std::unique_ptr<T>;
    using View = std::vector<ViewPtr>;

    OwningPointerList() = default;
    OwningPointerList(const OwningPointerList&) = delete;
    OwningPointerList& operator=(const OwningPointerList&) = delete;
    OwningPointerList(OwningPointerList&&) noexcept = default;
    OwningPointerList& operator=(OwningPointerList&&) noexcept = default;

    const View& view() const { return m_view; }
    std::size_t size() const { return m_owned.size(); }
    bool empty() const { return m_owned.empty(); }
    T* at(std::size_t index) const { return m_owned[index].get(); }

    void reserve(std::size_t count) {
        m_owned.reserve(count);
        m_view.reserve(count);
    }
    void pushBack(Owned element) {
        m_view.push_back(element.get());
        m_owned.push_back(std::move(element));
    }
    void insert(std::size_t position, Owned element) {
        m_view.insert(m_view.begin() + static_cast<std::ptrdiff_t>(position), element.get());
        m_owned.insert(m_owned.begin() + static_cast<std::ptrdiff_t>(position), std::move(element));
    }
    // Puts `element` at `position` and hands back the one it replaces.
    Owned replace(std::size_t position, Owned element) {
        m_view[position] = element.get();
        return std::exchange(m_owned[position], std::move(element));
    }
    Owned remove(std::size_t position) {
        Owned removed = std::move(m_owned[position]);
        m_owned.erase(m_owned.begin() + static_cast<std::ptrdiff_t>(position));
        m_view.erase(m_view.begin() + static_cast<std::ptrdiff_t>(position));
        return removed;
    }
    // Empties the list and hands every element to the caller.
    std::vector<Owned> releaseAll() {
        m_view.clear();
        return std::exchange(m_owned, {});
    }
    // Replaces the whole content.
    void adopt(std::vector<Owned> elements) {
        m_owned = std::move(elements);
        rebuildView();
    }
    // Position of that very element, or size() when it is not in the list.
    std::size_t indexOf(const void* element) const {
        const auto it = std::find(m_view.begin(), m_view.end(), element);
        return static_cast<std::size_t>(it - m_view.begin());
    }
    template <class Less>
    void stableSort(Less less) {
        std::stable_sort(m_owned.begin(), m_owned.end(), [&less](const Owned& a, const Owned& b) { return less(*a, *b); });
        rebuildView();
    }

private:
    void rebuildView() {
        m_view.clear();
        m_view.reserve(m_owned.size());
        for (const Owned& element : m_owned) {
            m_view.push_back(element.get());
        }
    }

    std::vector<Owned> m_owned;
    View m_view;
};
