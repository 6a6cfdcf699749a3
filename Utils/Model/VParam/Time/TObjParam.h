#pragma once

#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/TParam.h"

// A typed parameter whose value is an object that knows its own emptiness (a version, a
// date, a time stamp): the parameter is empty exactly when its value is, compares with
// the value's own operators and clears by clearing the value.
template <class T, class H = T>
class TObjParam : public TParam<T, H> {
public:
    using VParam::operator==;
    // Raises std::bad_cast when `other` is of another type.
    bool operator==(const VParam& other) const override {
        return this->getValue() == sameKindCastRef<TObjParam>(*this, other).getValue();
    }
    // Exact matches for two parameters of this kind, so that comparing them never has to
    // choose between the value conversion and the parameter comparison.
    bool operator==(const TObjParam& other) const { return this->getValue() == other.getValue(); }
    bool operator==(const T& value) const { return this->getValue() == value; }
    bool operator<(const VParam& other) const override {
        return this->getValue() < sameKindCastRef<TObjParam>(*this, other).getValue();
    }
    bool operator<(const TObjParam& other) const { return this->getValue() < other.getValue(); }
    // Against a plain value, by the value's own order.
    bool operator<(const T& value) const { return this->getValue() < value; }
    bool operator>(const T& value) const { return value < this->getValue(); }

    bool isEmpty() const override { return this->getValue().isEmpty(); }

    // False when already empty; otherwise empties the value and notifies.
    bool clear() override {
        T value = this->getValue();
        if (value.isEmpty()) {
            return false;
        }
        value.clear();
        this->storeValue(value);
        this->notifyListenersOfChange();
        return true;
    }

protected:
    TObjParam(const VParamInfo& info, H value) : TParam<T, H>(info, value) {}
    TObjParam(const TObjParam& other)
        requires(!TParam<T, H>::kHolderStorage)
        : TParam<T, H>(other) {}
    TObjParam(const TObjParam& other, H holder) : TParam<T, H>(other, holder) {}
};
