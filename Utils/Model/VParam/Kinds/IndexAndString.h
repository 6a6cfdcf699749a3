#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

class SendStream;
class RecvStream;

// An index with a text, as lists exchanged through the byte streams hold them.
// Stream form: the index as an unsigned 32-bit number, then the text as a 16-bit unit
// count and its UTF-16 units.
class IndexAndString {
public:
    IndexAndString() = default;
    IndexAndString(std::int32_t index, InternationalString text) : m_index(index), m_text(std::move(text)) {}
    IndexAndString(const IndexAndString&) = default;
    IndexAndString(IndexAndString&&) = default;
    IndexAndString& operator=(const IndexAndString&) = default;
    IndexAndString& operator=(IndexAndString&&) = default;
    virtual ~IndexAndString() = default;

    std::int32_t getIndex() const { return m_index; }
    void setIndex(std::int32_t index) { m_index = index; }
    const InternationalString& getString() const { return m_text; }
    void setString(const InternationalString& text) { m_text = text; }

    bool operator==(const IndexAndString& other) const {
        return m_index == other.m_index && m_text == other.m_text;
    }

private:
    std::int32_t m_index = 0;
    InternationalString m_text;
};

SendStream& operator<<(SendStream& stream, const IndexAndString& value);
RecvStream& operator>>(RecvStream& stream, IndexAndString& value);
