#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Base/VParamKey.h"

class ParamObject;

// A failed validation: the message shown to the user, the keys of the parameters
// concerned and, when given, the object they belong to (not owned).
class ValidateException : public BaseException {
public:
    ValidateException() = default;
    ValidateException(const ValidateException&) = default;
    ValidateException(ValidateException&&) noexcept = default;
    ValidateException& operator=(const ValidateException&) = default;
    ValidateException& operator=(ValidateException&&) noexcept = default;
    ~ValidateException() override;

    const char16_t* getExceptionName() const override;

    void appendWithNewLine(const char16_t* text);
    void appendWithNewLine(const InternationalString& text) { appendWithNewLine(text.c_str()); }
    bool isEmpty() const { return getMessageAsString().empty(); }

    void addParam(const VParamKey& key) { m_paramKeys.push_back(key); }
    void addParams(const VParamKeyList& keys) { m_paramKeys.insert(m_paramKeys.end(), keys.begin(), keys.end()); }
    const VParamKeyList& getParamKeys() const { return m_paramKeys; }

    void addObject(const ParamObject& object) { m_pObject = &object; }
    const ParamObject* getObject() const { return m_pObject; }

private:
    VParamKeyList m_paramKeys;
    const ParamObject* m_pObject = nullptr;
};
