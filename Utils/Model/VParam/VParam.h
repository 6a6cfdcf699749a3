#pragma once

#include "Utils/Model/VParam/AbstractParam.h"

#include <memory>
#include <vector>

class CharValidator;
class VParam;
class VParamInfo;
class VParamVisitor;

// Hears of changes of a parameter's value, on the thread that made the change. A listener
// does not unregister itself when destroyed: it must unregister before it goes.
class VParamListener {
public:
    virtual ~VParamListener() = default;
    virtual void paramChanged(VParam& param) = 0;

protected:
    VParamListener() = default;
    VParamListener(const VParamListener&) noexcept {}
    VParamListener& operator=(const VParamListener&) noexcept { return *this; }
};

// One observable value with its description. The typed layers (TParam.h) store the value;
// VParam keeps the description and the listeners and tells them of changes.
//
// A parameter without listeners costs one null pointer; the list is created on the first
// registration and kept until the parameter goes.
//
// Parameters come from the general heap. Measured against the pooled small-object
// allocator with its one process-wide lock (benchmarks/Params.cpp), creating, cloning and
// deleting parameters was about twice as fast on one thread and dozens of times faster on
// eight, so the pool is not used for them.
class VParam : public AbstractParam {
public:
    ~VParam() override;

    // AbstractParam
    std::unique_ptr<AbstractParam> cloneAbsParam() const override;
    using AbstractParam::getParam;
    const AbstractParam* getParam(VParamKey& key) const override;
    const AbstractParamInfo& getAbsParamInfo() const override;
    const AbstractParamList* getParamList() const override { return nullptr; }
    std::size_t getParamCount() const override { return 0; }
    VParamKeyList getDifferences(const AbstractParam& other) const override;
    // Raises std::bad_cast when `other` is not a value parameter.
    bool operator==(const AbstractParam& other) const override;
    VParamKeyList assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                      InternationalStringList* texts) override;
    void accept(AbstractParamVisitor& visitor) override;
    void mutateUsing(const AbstractParam& other) override;

    // A new parameter of the same class, description and value, without listeners.
    virtual std::unique_ptr<VParam> clone() const = 0;
    virtual bool operator==(const VParam& other) const = 0;
    virtual bool operator<(const VParam& other) const = 0;
    // Copies the value of `source` when it is of the same kind; true when it changed.
    // Listeners hear of the change when `notify` is true.
    virtual bool assign(const VParam& source, bool notify);
    // Parses the text into the value; true when the value changed.
    virtual bool fromString(const char16_t* text) = 0;
    // The longest text an editor may accept; 0 for no limit.
    virtual int getMaxFieldLength() const = 0;
    virtual std::unique_ptr<CharValidator> createValidator() const;
    virtual bool clear() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool resetToInitialValue();
    virtual bool resetToInitialState();
    virtual void accept(VParamVisitor& visitor);

    bool operator>(const VParam& other) const { return other < *this; }
    bool operator<=(const VParam& other) const { return !(other < *this); }
    bool operator>=(const VParam& other) const { return !(*this < other); }

    const VParamInfo& getVParamInfo() const { return *m_pInfo; }

    // The listener list is not part of the value, so these work on read-only parameters.
    void addVParamListener(VParamListener& listener) const;
    void removeVParamListener(VParamListener& listener) const;
    bool hasVParamListener(const VParamListener& listener) const;
    bool hasListeners() const { return m_pListeners != nullptr && !m_pListeners->empty(); }

    // Plain assignment copies the value and notifies.
    VParam& operator=(const VParam& other);

protected:
    explicit VParam(const VParamInfo& info) : m_pInfo(&info) {}
    // A copy has the same description and no listeners.
    VParam(const VParam& other) : AbstractParam(other), m_pInfo(other.m_pInfo) {}

    // Calls paramChanged of every listener registered when the pass starts, in
    // registration order; an exception from a listener ends the pass.
    void notifyListenersOfChange() {
        if (m_pListeners != nullptr) {
            notifyRegisteredListeners();
        }
    }

private:
    using ListenerList = std::vector<VParamListener*>;

    void notifyRegisteredListeners();

    const VParamInfo* m_pInfo;
    mutable std::unique_ptr<ListenerList> m_pListeners;
};
