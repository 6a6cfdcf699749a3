#pragma once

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
