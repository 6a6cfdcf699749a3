#pragma once

#include "Utils/Model/Base/InternationalString.h"

// Where a string parameter keeps its text: a plain holder keeps its own copy, a shared
// holder a handle into the process-wide pool of distinct texts.
class StringHolder {
public:
    virtual ~StringHolder() = default;
    // Valid until the next change of the holder.
    virtual const InternationalString& getValue() const = 0;
    virtual void assign(const StringHolder& other) = 0;
    virtual void setValue(const InternationalString& text) = 0;
    virtual void clear() = 0;

    bool operator==(const StringHolder& other) const { return getValue() == other.getValue(); }
    bool operator==(const InternationalString& text) const { return getValue() == text; }

protected:
    StringHolder() = default;
    StringHolder(const StringHolder&) = default;
    StringHolder& operator=(const StringHolder&) = default;
};

class DefStringHolder : public StringHolder {
public:
    DefStringHolder() = default;
    const InternationalString& getValue() const override { return m_text; }
    void assign(const StringHolder& other) override { m_text = other.getValue(); }
    void setValue(const InternationalString& text) override { m_text = text; }
    void clear() override { m_text.clear(); }

private:
    InternationalString m_text;
};
