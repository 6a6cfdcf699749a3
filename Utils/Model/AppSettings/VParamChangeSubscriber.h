#pragma once

#include "Utils/Model/VParam/AbstractParamVisitor.h"

class ParamObjectListener;
class VParamListener;

// Walks a subtree of settings and attaches a value listener to every value parameter and,
// when given, a group listener to every group. Elements of arrays of variable size are not
// visited (they come and go with the array); those of fixed-size arrays are.
class VParamChangeSubscriber : public AbstractParamVisitor {
public:
    VParamChangeSubscriber(VParamListener& valueListener, ParamObjectListener* groupListener)
        : m_valueListener(&valueListener), m_groupListener(groupListener) {}
    VParamChangeSubscriber(const VParamChangeSubscriber&) = default;
    VParamChangeSubscriber& operator=(const VParamChangeSubscriber&) = default;

    void visitAbstractParam(AbstractParam& param) override;
    void visitArrayParam(ArrayParam& param) override;
    void visitParamObject(ParamObject& param) override;

protected:
    virtual void subscribeGroup(ParamObject& group) = 0;

    VParamListener* m_valueListener;
    ParamObjectListener* m_groupListener;
};

class AddVParamChangeListeners : public VParamChangeSubscriber {
public:
    using VParamChangeSubscriber::VParamChangeSubscriber;
    void visitVParameter(VParam& param) override;

protected:
    void subscribeGroup(ParamObject& group) override;
};

class RemoveVParamChangeListeners : public VParamChangeSubscriber {
public:
    using VParamChangeSubscriber::VParamChangeSubscriber;
    void visitVParameter(VParam& param) override;

protected:
    void subscribeGroup(ParamObject& group) override;
};
