#pragma once

#include <functional>
#include <string>

#include <boost/flyweight.hpp>
#include <boost/flyweight/hashed_factory.hpp>
#include <boost/flyweight/refcounted.hpp>
#include <boost/flyweight/simple_locking.hpp>

#include "Utils/Model/VParam/Kinds/StringHolder.h"

// A holder whose text lives in the process-wide pool of distinct texts (event messages and
// locations repeat across many records): equal texts share one entry, an entry goes when
// its last holder lets go, and one lock guards the pool. The holder is one pointer.
class FwStringHolder : public StringHolder {
public:
    struct TextHash {
        std::size_t operator()(const InternationalString& text) const { return std::hash<std::u16string>{}(text); }
    };
    using SharedText = boost::flyweight<InternationalString, boost::flyweights::hashed_factory<TextHash>,
                                        boost::flyweights::simple_locking, boost::flyweights::refcounted>;

    FwStringHolder() = default;
    const InternationalString& getValue() const override { return m_text.get(); }
    void assign(const StringHolder& other) override;
    void setValue(const InternationalString& text) override { m_text = text; }
    void clear() override { m_text = InternationalString(); }

private:
    SharedText m_text;
};
