#pragma once

#include "Utils/Model/VParam/Objects/ElementModelFwd.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/OwningPointerList.h"
#include "Utils/Model/VParam/AbstractParam.h"

#include <cstdint>
#include <memory>
#include <vector>

class BaseException;
class ObjectClassInfo;
class ParamObjectListener;
class RecvStream;
class SendStream;
class VDescriptor;

// An object made of parameters (a device, a group of settings, a user account), created
// from its class schema with one parameter per description, in ascending id. It is itself
// a parameter, so objects nest in objects and in arrays.
//
// Parameters are found by id or by a key path, compared and copied between objects of a
// class, and an object can take over the schema and parameter set of another object of
// its class (mutation) while keeping every parameter that somebody listens to.
// Listeners hear of changed parameters and of mutations.
//
// Objects are used on one thread at a time and take no locks.
class ParamObject : public AbstractParam {
public:
    ~ParamObject() override;

    // AbstractParam
    std::unique_ptr<AbstractParam> cloneAbsParam() const override;
    using AbstractParam::getParam;
    const AbstractParam* getParam(VParamKey& key) const override;
    using AbstractParam::getEditableParam;
    // The parameter of one id, as getParam(VParamKey&) finds it. Packers look up every
    // field of every message this way, so the common case (a list that matches the
    // schema's lookup, an id other than the object's own) is answered here, inline,
    // without building a key or a virtual call; every other case takes the key lookup,
    // overrides included. A subclass that answers single ids differently while its list
    // matches the schema must hide these two as well.
    const AbstractParam* getParam(std::uint16_t id) const {
        const ObjectClassInfo& schema = *m_pClassInfo;
        if (id != static_cast<const VersionedObject&>(schema).getId() &&
            m_paramList.size() == schema.getParamLookupSize()) {
            const int index = schema.getParamIndex(id);
            return index < 0 ? nullptr : m_paramList.at(static_cast<std::size_t>(index));
        }
        return AbstractParam::getParam(id);
    }
    AbstractParam* getEditableParam(std::uint16_t id) {
        // The lookup is the same for reading and writing (see AbstractParam).
        return const_cast<AbstractParam*>(getParam(id));
    }
    const AbstractParamInfo& getAbsParamInfo() const override;
    const AbstractParamList* getParamList() const override { return &m_paramList.view(); }
    std::size_t getParamCount() const override { return getParamList()->size(); }
    VParamKeyList getDifferences(const AbstractParam& other) const override;
    // False (reported) when `other` is not a parameter object.
    bool operator==(const AbstractParam& other) const override;
    InternationalString toString() const override { return u"..."; }
    void setup(ParamObjectFactory* factory) override;
    VParamKeyList assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                      InternationalStringList* errors) override;
    using AbstractParam::accept;
    void accept(AbstractParamVisitor& visitor) override;
    void mutateUsing(const AbstractParam& other) override;

    // A new copy of the object, owned by the caller.
    virtual std::unique_ptr<ParamObject> cloneObj() const = 0;
    // Copies every assignable parameter of `other` and tells the listeners; true when
    // anything changed. The flag is for derived classes.
    virtual bool assignFromObj(const ParamObject& other, bool flag, InternationalStringList* errors);
    virtual bool operator==(const ParamObject& other) const;
    bool operator!=(const ParamObject& other) const { return !(*this == other); }
    // Device serialisation of element classes; a plain object writes nothing.
    virtual bool serialize(SendStream& stream, PacketFramer* framer, bool flag) const;
    virtual void deserialize(RecvStream& stream, unsigned version, PacketFramer* framer);
    virtual void notifyChangedParams(const VParamKeyList& keys);
    virtual bool mayParamBeEdited(const VParamKey& key) const { return mayParamBeAssigned(key); }
    virtual const VDescriptor* getObjDescriptor() const;
    virtual void notifyObjectMutated();

    // Assignment copies the parameters (assignFromObj).
    ParamObject& operator=(const ParamObject& other);

    const ObjectClassInfo& getObjClassInfo() const { return *m_pClassInfo; }
    bool mayHaveOverlappingParamIds() const;

    void addParamObjectListener(ParamObjectListener& listener);
    void removeParamObjectListener(ParamObjectListener& listener);
    bool hasListeners() const { return m_pListeners != nullptr && !m_pListeners->empty(); }

    // The value of the id's parameter, or `defaultValue` when it is empty; a missing or
    // differently typed parameter is reported and gives the default (or the empty text).
    bool getBoolParam(std::uint16_t id, bool defaultValue) const;
    int getIntegerParam(std::uint16_t id, int defaultValue) const;
    InternationalString getStringParam(std::uint16_t id) const;

    // Sets the integer parameter of the key to `value` when it differs, collecting the
    // key in `changedKeys` and an exception's text in `errorText`.
    void updateIntValue(const VParamKey& key, int value, VParamKeyList& changedKeys, InternationalString& errorText);

    // Appends "<name>\t<message>" (the name only when the parameter has one) and a line end.
    static void appendToErrorMsg(InternationalString& text, const AbstractParam& param, const BaseException& exception);

protected:
    explicit ParamObject(const ObjectClassInfo& classInfo);
    // Same schema and a deep copy of the parameters; no listeners.
    ParamObject(const ParamObject& other);

    // The parameter at that position, or null (reported) outside the list.
    virtual AbstractParam* getParamAt(int index) const;
    virtual VParamKeyList assignSpecifiedParameterData(const AbstractParam& source, VParamKeyList& keys,
                                                       InternationalStringList* errors);
    virtual bool isCompatibleObject(const AbstractParam& other) const;

    // The parameter of the key's current id found by searching the list (sorted by id),
    // then asked for the rest of the key; for parameter lists that differ from the
    // schema's lookup.
    const AbstractParam* findInList(VParamKey& key) const;
    // Puts a new parameter after all parameters whose id is not greater than its own.
    void insertParameter(std::unique_ptr<AbstractParam> param);

private:
    using ListenerList = std::vector<ParamObjectListener*>;
    template <class Notify>
    void notifyListeners(Notify notify);

    VParamKeyList assignAllParameterData(const ParamObject& source, InternationalStringList* errors);
    VParamKeyList assignOneParameter(AbstractParam& destination, const ParamObject& sourceObject,
                                     const AbstractParam& sourceParam, const VParamKeyList* keys,
                                     InternationalStringList* errors);
    void checkListAgainstLookup();
    // The parameter of `other` with the id of this object's parameter at `index`.
    const AbstractParam* counterpartOf(const ParamObject& other, std::size_t index, const AbstractParam& param) const;

    const ObjectClassInfo* m_pClassInfo;
    OwningPointerList<AbstractParam> m_paramList;
    std::unique_ptr<ListenerList> m_pListeners;
    std::unique_ptr<std::vector<std::unique_ptr<AbstractParam>>> m_pRetiredParams;
};
