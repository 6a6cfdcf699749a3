#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AbstractParamInfo;
class AbstractParamVisitor;
class BaseException;
class ParamObjectFactory;
class Warning;

class AbstractParam;
using AbstractParamList = std::vector<AbstractParam*>;
using InternationalStringList = std::vector<InternationalString>;

// The root of every parameter: of the single value (VParam) and of the containers made of
// parameters. One interface finds a parameter by id or key path, compares parameters,
// lists the keys in which two differ, copies data between them and visits them by kind.
//
// Parameters take no locks: one thread uses a parameter at a time.
class AbstractParam {
public:
    virtual ~AbstractParam() = default;

    // A new parameter of the same class and value, owned by the caller.
    virtual std::unique_ptr<AbstractParam> cloneAbsParam() const = 0;

    // The parameter that `key` addresses (a container moves the key's current level as it
    // descends), or null. Classes that override it add `using AbstractParam::getParam;`.
    virtual const AbstractParam* getParam(VParamKey& key) const = 0;

    virtual const AbstractParamInfo& getAbsParamInfo() const = 0;

    // The child parameters, or null for a single value.
    virtual const AbstractParamList* getParamList() const = 0;
    virtual std::size_t getParamCount() const = 0;

    // Appends the problems that the user can resolve; a single value has none.
    virtual void validate(std::vector<Warning>& warnings) const;

    // The keys in which `other` differs from this parameter.
    virtual VParamKeyList getDifferences(const AbstractParam& other) const = 0;

    virtual bool isParamRelevantForMerge(const VParamKey& key) const;

    virtual bool operator==(const AbstractParam& other) const = 0;

    virtual InternationalString toString() const = 0;

    // Hands a container's factory to the parameter; a single value ignores it.
    virtual void setup(ParamObjectFactory* factory);

    // Whether the parameter that `key` addresses exists and may be assigned from outside
    // (neither read-only nor status). The caller's key keeps its level.
    virtual bool mayParamBeAssigned(const VParamKey& key) const;

    // Copies the data of `source` into this parameter, limited to `keys` when given; texts
    // for the caller may be appended to `texts`. Returns the keys that changed.
    virtual VParamKeyList assignParameterData(const AbstractParam& source, const VParamKeyList* keys,
                                              InternationalStringList* texts) = 0;

    virtual void accept(AbstractParamVisitor& visitor);

    virtual void mutateUsing(const AbstractParam& other) = 0;

    // The id of the parameter's description.
    std::uint16_t getId() const;

    const AbstractParam* getParam(std::uint16_t id) const;
    AbstractParam* getEditableParam(std::uint16_t id);
    AbstractParam* getEditableParam(VParamKey& key);

    // Copying one parameter into another by plain assignment is a programming error: it is
    // reported and copies nothing (values are copied with assign or assignParameterData).
    AbstractParam& operator=(const AbstractParam& other);

    // "<name>: <message>", or the message alone when the parameter has no name.
    static InternationalString collateParameterAndException(const BaseException& exception,
                                                            const AbstractParam& param);

protected:
    AbstractParam() = default;
    AbstractParam(const AbstractParam&) = default;
};
