#pragma once

class AbstractParamInfo;

// Decides which parameter descriptions a collection of parameters keeps (the columns of a
// grid, the parameters of a whole subtree of classes).
class AcceptParamPred {
public:
    virtual ~AcceptParamPred() = default;
    virtual bool accept(const AbstractParamInfo* info) const = 0;

protected:
    AcceptParamPred() = default;
    AcceptParamPred(const AcceptParamPred&) = default;
    AcceptParamPred& operator=(const AcceptParamPred&) = default;
};
