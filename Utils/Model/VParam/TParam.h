#pragma once

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <string>
#include <type_traits>
#include <typeinfo>

// How a typed parameter reads and writes its storage H. For value storage (H is T) the
// value lives in the parameter. For holder storage (H is a reference to a holder that the
// concrete class owns) the holder is read with getValue() and written with setValue(v);
// a holder with another interface specialises this template.
template <class T, class H>
struct TParamStorage {
    static const T& read(const H& storage) { return storage; }
    static void write(H& storage, const T& value) { storage = value; }
};
template <class T, class Holder>
struct TParamStorage<T, Holder&> {
    static T read(const Holder& holder) { return holder.getValue(); }
    static void write(Holder& holder, const T& value) { holder.setValue(value); }
};

// The name of a value type as the conversion's broken-precondition report writes it
// ("TEParamEQ<bool,bool>::operator bool"); other value and holder types specialise it.
template <class X>
struct TParamTypeName {
    static constexpr const char16_t* value = u"T";
};
template <>
struct TParamTypeName<bool> {
    static constexpr const char16_t* value = u"bool";
};
template <>
struct TParamTypeName<int> {
    static constexpr const char16_t* value = u"int";
};
template <>
struct TParamTypeName<unsigned int> {
    static constexpr const char16_t* value = u"unsigned int";
};
template <>
struct TParamTypeName<double> {
    static constexpr const char16_t* value = u"double";
};
template <class X>
struct TParamTypeName<X&> {
    static InternationalString text() { return InternationalString(TParamTypeName<X>::value) + u" &"; }
};

namespace tparam_detail {
template <class X>
InternationalString typeName() {
    if constexpr (std::is_reference_v<X>) {
        return TParamTypeName<X>::text();
    } else {
        return TParamTypeName<X>::value;
    }
}
}  // namespace tparam_detail

// A parameter that stores a value of type T in H: reads it, validates and sets it, with
// change notification.
template <class T, class H = T>
class TParam : public VParam {
public:
    using ValueType = T;
    using StorageType = H;
    static constexpr bool kHolderStorage = std::is_reference_v<H>;

    virtual T getValue() const { return TParamStorage<T, H>::read(m_value); }
    operator T() const { return getValue(); }  // NOLINT(google-explicit-constructor)

    // Every value is valid here; typed classes refuse theirs with a range exception.
    virtual bool isValid(const T&) const { return true; }
    virtual void validateValue(const T&) const {}

    // Validates v (a bad value raises and changes nothing), stores it when it differs and
    // notifies when asked. Returns whether the value changed.
    virtual bool setValue(const T& value, bool notify) {
        validateValue(value);
        if (TParamStorage<T, H>::read(m_value) == value) {
            return false;
        }
        TParamStorage<T, H>::write(m_value, value);
        if (notify) {
            notifyListenersOfChange();
        }
        return true;
    }

    // Copies the value of a parameter of the same T and H that differs from this one.
    bool assign(const VParam& source, bool notify) override {
        const auto* typed = sameKindCast<TParam>(*this, source);
        if (typed == nullptr || this->operator==(source)) {
            return false;
        }
        setValue(typed->getValue(), notify);
        return true;
    }

    // Plain assignment (value storage only): assign with notification, then the value is
    // copied once more directly.
    TParam& operator=(const TParam& other)
        requires(!kHolderStorage)
    {
        if (this != &other) {
            (void)assign(other, true);
            m_value = other.m_value;
        }
        return *this;
    }

protected:
    TParam(const VParamInfo& info, H value) : VParam(info), m_value(value) {}
    // The copy has the description and the value, no listeners. A holder instance copies
    // into a holder of its own (the concrete class passes it in).
    TParam(const TParam& other)
        requires(!kHolderStorage)
        : VParam(other), m_value(other.m_value) {}
    TParam(const TParam& other, H holder) : VParam(other), m_value(holder) {
        TParamStorage<T, H>::write(m_value, TParamStorage<T, H>::read(other.m_value));
    }

    const H& storage() const { return m_value; }
    H& storage() { return m_value; }
    void storeValue(const T& value) { TParamStorage<T, H>::write(m_value, value); }

private:
    H m_value;
};

// Adds the empty state (a parameter may hold no value), value equality, clearing and the
// typed assignment. An empty parameter equals only another empty one.
template <class T, class H = T>
class TEParamEQ : public TParam<T, H> {
    using Base = TParam<T, H>;

public:
    bool isEmpty() const override { return m_isEmpty; }
    T getValueOrDefault(const T& defaultValue) const { return m_isEmpty ? defaultValue : this->getValue(); }

    // Reading an empty parameter as a value is a programming error: it is reported and the
    // last value stored is returned.
    operator T() const {  // NOLINT(google-explicit-constructor)
        if (m_isEmpty) {
            reportReadOfEmpty();
        }
        return this->getValue();
    }

    using VParam::operator==;
    bool operator==(const VParam& other) const override {
        const auto* typed = sameKindCast<TEParamEQ>(*this, other);
        return typed != nullptr && *this == *typed;
    }
    bool operator==(const TEParamEQ& other) const {
        if (m_isEmpty || other.m_isEmpty) {
            return m_isEmpty && other.m_isEmpty;
        }
        return this->getValue() == other.getValue();
    }
    bool operator==(const T& value) const { return !m_isEmpty && this->getValue() == value; }

    // Validates v, then stores it and leaves the empty state unless it is already held; a
    // value equal to the one stored in an empty parameter is therefore a change.
    bool setValue(const T& value, bool notify) override {
        this->validateValue(value);
        if (!m_isEmpty && this->getValue() == value) {
            return false;
        }
        this->storeValue(value);
        m_isEmpty = false;
        if (notify) {
            this->notifyListenersOfChange();
        }
        return true;
    }

    // Copies value or emptiness from a parameter of the same T and H that differs from
    // this one. An empty source makes this parameter empty too, holding the source's
    // stored value as its own last value; the listeners hear of the change once, when
    // asked. A stored value that this parameter would refuse is not taken (an empty
    // parameter's stored value is never a reason to fail): the own one stays.
    bool assign(const VParam& source, bool notify) override {
        const auto* typed = sameKindCast<TEParamEQ>(*this, source);
        // The virtual equality: a kind that compares with a tolerance assigns nothing for
        // a source within it.
        if (typed == nullptr || this->operator==(source)) {
            return false;
        }
        if (typed->m_isEmpty) {
            const T stored = TParamStorage<T, H>::read(typed->storage());
            if (this->isValid(stored)) {
                this->storeValue(stored);
            }
            m_isEmpty = true;
            if (notify) {
                this->notifyListenersOfChange();
            }
            return true;
        }
        setValue(typed->getValue(), notify);
        return true;
    }

    bool clear() override { return setEmptyFlag(); }

    // Empties the parameter; the listeners hear of it. False when it was already empty.
    bool setEmptyFlag() {
        if (m_isEmpty) {
            return false;
        }
        m_isEmpty = true;
        this->notifyListenersOfChange();
        return true;
    }
    // Leaves the empty state (keeping the stored value); the listeners hear of it.
    void clearEmptyFlag() {
        if (m_isEmpty) {
            m_isEmpty = false;
            this->notifyListenersOfChange();
        }
    }

    // The initial value, then the empty state when the info asks for it.
    bool resetToInitialState() override {
        bool changed = this->resetToInitialValue();
        if (this->getVParamInfo().isInitEmpty()) {
            changed = setEmptyFlag() || changed;
        }
        return changed;
    }

    TEParamEQ& operator=(const TEParamEQ& other)
        requires(!Base::kHolderStorage)
    {
        if (this != &other) {
            Base::operator=(other);
            m_isEmpty = other.m_isEmpty;
        }
        return *this;
    }

protected:
    TEParamEQ(const VParamInfo& info, H value) : Base(info, value) {}
    TEParamEQ(const TEParamEQ& other)
        requires(!Base::kHolderStorage)
        : Base(other), m_isEmpty(other.m_isEmpty) {}
    TEParamEQ(const TEParamEQ& other, H holder) : Base(other, holder), m_isEmpty(other.m_isEmpty) {}

    // For concrete classes that adjust the state directly (without notification).
    void setEmptyState(bool isEmpty) { m_isEmpty = isEmpty; }

private:
    static void reportReadOfEmpty() {
        const InternationalString valueName = tparam_detail::typeName<T>();
        const InternationalString function = u"TEParamEQ<" + valueName + u"," + tparam_detail::typeName<H>() +
                                             u">::operator " + valueName;
        VAssertDoAssertion(function.c_str(), __LINE__, "!isEmpty()");
    }

    bool m_isEmpty = false;
};

// Adds ordering between parameters and against plain values: empty parameters order
// before every value, values by T's own order.
template <class T, class H = T>
class TEParam : public TEParamEQ<T, H> {
    using Base = TEParamEQ<T, H>;

public:
    using VParam::operator>;
    using VParam::operator<=;
    using VParam::operator>=;

    // Raises std::bad_cast when `other` is of another type.
    bool operator<(const VParam& other) const override { return *this < sameKindCastRef<TEParam>(*this, other); }
    bool operator<(const TEParam& other) const {
        if (this->isEmpty() || other.isEmpty()) {
            return this->isEmpty() && !other.isEmpty();
        }
        return this->getValue() < other.getValue();
    }
    bool operator<(const T& value) const { return this->isEmpty() || this->getValue() < value; }
    bool operator>(const T& value) const { return !this->isEmpty() && value < this->getValue(); }
    bool operator<=(const T& value) const { return !(*this > value); }
    bool operator>=(const T& value) const { return !(*this < value); }

    TEParam& operator=(const TEParam& other)
        requires(!Base::kHolderStorage)
    {
        Base::operator=(other);
        return *this;
    }

protected:
    TEParam(const VParamInfo& info, H value) : Base(info, value) {}
    TEParam(const TEParam& other)
        requires(!Base::kHolderStorage)
        : Base(other) {}
    TEParam(const TEParam& other, H holder) : Base(other, holder) {}
};
