#pragma once

#include "Utils/Model/CoreUtils/Text/FormatArg.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// A finished user message, built from a format in message-formatter notation ("%1!s!",
// "%2!d!", "%n", "%%"; see MessageFormatter.h) and typed values, or from the string
// number of such a format in the language library:
//
//     InternationalMsg text(33639, source, destination, systemText);
//
// Each insert is checked against its value; a format that does not match its values is
// reported through the assertion handler and leaves the message empty.
class InternationalMsg {
public:
    template <class... Args>
    explicit InternationalMsg(const char16_t* format, const Args&... args) {
        if (format == nullptr) {
            reportNullFormat();
            return;
        }
        const auto packed = makeFormatArgs(args...);
        loadVArgs(format, packed);
    }
    template <class... Args>
    explicit InternationalMsg(const InternationalString& format, const Args&... args) {
        const auto packed = makeFormatArgs(args...);
        loadVArgs(format.c_str(), packed);
    }
    template <class... Args>
    explicit InternationalMsg(std::int32_t stringId, const Args&... args) {
        const auto packed = makeFormatArgs(args...);
        loadVArgs(loadFormat(stringId).c_str(), packed);
    }

    InternationalMsg(const InternationalMsg&) = default;
    InternationalMsg(InternationalMsg&&) noexcept = default;
    InternationalMsg& operator=(const InternationalMsg&) = default;
    InternationalMsg& operator=(InternationalMsg&&) noexcept = default;
    ~InternationalMsg() = default;

    operator const InternationalString&() const { return m_message; }  // NOLINT(google-explicit-constructor)
    operator const char16_t*() const { return m_message.c_str(); }      // NOLINT(google-explicit-constructor)
    const InternationalString& getString() const { return m_message; }

private:
    void loadVArgs(const char16_t* format, FormatArgs args);
    static void reportNullFormat();
    static InternationalString loadFormat(std::int32_t stringId);

    InternationalString m_message;
};
