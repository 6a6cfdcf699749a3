#pragma once

#include <memory>
#include <utility>

// An owning pointer whose copy holds a clone of the object (made by the object's own
// clone operation), so a class that owns a polymorphic part keeps its default copy.
template <class T, std::unique_ptr<T> (T::*Clone)() const>
class ClonedOnCopy {
public:
    ClonedOnCopy() = default;
    explicit ClonedOnCopy(std::unique_ptr<T> object) : m_object(std::move(object)) {}
    ClonedOnCopy(const ClonedOnCopy& other) : m_object(other.m_object ? ((*other.m_object).*Clone)() : nullptr) {}
    ClonedOnCopy(ClonedOnCopy&&) noexcept = default;
    ClonedOnCopy& operator=(const ClonedOnCopy& other) {
        if (this != &other) {
            m_object = other.m_object ? ((*other.m_object).*Clone)() : nullptr;
        }
        return *this;
    }
    ClonedOnCopy& operator=(ClonedOnCopy&&) noexcept = default;
    ~ClonedOnCopy() = default;

    T* get() const { return m_object.get(); }
    void reset(std::unique_ptr<T> object) { m_object = std::move(object); }
    std::unique_ptr<T> release() { return std::move(m_object); }

private:
    std::unique_ptr<T> m_object;
};
