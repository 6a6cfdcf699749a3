#pragma once

#include "Utils/Model/Base/InternationalString.h"

class ParamObject;

// One error, warning or information that a verification rule reports about an object.
class VerifyIssue {
public:
    enum IssueType { Information = 0, Warning = 1, Error = 2 };

    // A null message gives the empty text.
    VerifyIssue(IssueType type, int id, const ParamObject& element, const char16_t* message)
        : m_type(type), m_pElement(&element), m_message(message != nullptr ? message : u""), m_id(id) {}

    IssueType getType() const { return m_type; }
    int getId() const { return m_id; }
    const ParamObject& getElement() const { return *m_pElement; }
    const InternationalString& getMessage() const { return m_message; }

private:
    IssueType m_type;
    const ParamObject* m_pElement;
    InternationalString m_message;
    int m_id;
};
