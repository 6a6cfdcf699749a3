#pragma once

#include <atomic>
#include <type_traits>
#include <typeinfo>

// Converts `other` to the parameter layer To when it is one, for a comparison or assignment
// made by `self` (a To itself).
//
// Parameters are nearly always compared with one of their very own class (the same
// parameter of two objects of one schema). When the dynamic types match, a static
// conversion is exact and skips dynamic_cast's walk of the class hierarchy, which compares
// type names at every step and dominated the comparison of whole objects. Any other pair
// takes the dynamic_cast, so the answer is the same in every case. This relies on a
// parameter class holding each parameter layer once (no class derives from two
// parameters), which the parameter hierarchy guarantees.
template <class To, class Self, class From>
const To* sameKindCast(const Self& self, const From& other) {
    static_assert(std::is_base_of_v<To, Self> && std::is_base_of_v<From, To>);
    if (typeid(other) == typeid(self)) {
        return static_cast<const To*>(&other);
    }
    return dynamic_cast<const To*>(&other);
}

// The same conversion for callers that treat another kind as an error: raises
// std::bad_cast when `other` is not a To.
template <class To, class Self, class From>
const To& sameKindCastRef(const Self& self, const From& other) {
    static_assert(std::is_base_of_v<To, Self> && std::is_base_of_v<From, To>);
    if (typeid(other) == typeid(self)) {
        return static_cast<const To&>(other);
    }
    return dynamic_cast<const To&>(other);
}

// Converts `object` to Param when it is one, for callers that expect one concrete parameter
// class (a device field made for that kind): the same typeid shortcut when the object is of
// exactly that class, dynamic_cast for everything else, so the answer is always the same.
template <class Param, class Base>
const Param* kindCast(const Base& object) {
    static_assert(std::is_base_of_v<Base, Param>);
    if (typeid(object) == typeid(Param)) {
        return static_cast<const Param*>(&object);
    }
    return dynamic_cast<const Param*>(&object);
}

template <class Param, class Base>
Param* kindCast(Base& object) {
    static_assert(std::is_base_of_v<Base, Param>);
    if (typeid(object) == typeid(Param)) {
        return static_cast<Param*>(&object);
    }
    return dynamic_cast<Param*>(&object);
}

// dynamic_cast<Kind*>(param) for callers that ask the same few parameters of the same few
// classes for one kind over and over (every event record read fills the same parameters).
// The last class seen to be a Kind is remembered per Kind, and a parameter of exactly that
// class is converted directly, so derived classes (an address parameter asked for as its
// base) gain too. A class is remembered only once a cast has shown it to be a Kind at the
// same address the direct conversion gives; anything else takes the cast, so the answer
// is the cast's in every case.
template <class Kind, class Param>
Kind* rememberedKindCast(Param* param) {
    if (param == nullptr) {
        return nullptr;
    }
    static std::atomic<const std::type_info*> lastKindClass{nullptr};
    const std::type_info* paramClass = &typeid(*param);
    if (paramClass == lastKindClass.load(std::memory_order_relaxed)) {
        return static_cast<Kind*>(param);
    }
    Kind* kind = dynamic_cast<Kind*>(param);
    if (kind != nullptr && kind == static_cast<Kind*>(param)) {
        lastKindClass.store(paramClass, std::memory_order_relaxed);
    }
    return kind;
}
