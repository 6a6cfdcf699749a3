#pragma once

#include "Utils/Model/CoreUtils/VLogLevel.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

class InternationalMsg;

// The base of every exception the system raises: a message, the place where it was
// raised (its throw point, "file.cpp: 363") and the name of its class. Every throw site
// marks the exception with markThrowPoint, which also writes it once to the logger
// "Exceptions" at the level Warn, and then throws it:
//
//     throw markThrowPoint(InvalidFileFormatException(), u"XMLFileWalker", __LINE__);
//     ORV_THROW(UnimplementedException());   // the same, with this source file's name
//
// Handlers catch by reference and show getMessage.
class BaseException {
public:
    static constexpr ORV::VLogLevel defaultLevel = ORV::VLogLevel::Warn;

    BaseException();
    explicit BaseException(const char16_t* text);
    explicit BaseException(const InternationalString& text);
    // The text of that string number, appended as by append.
    explicit BaseException(std::int32_t stringId);
    BaseException(const BaseException&) = default;
    BaseException(BaseException&&) noexcept = default;
    BaseException& operator=(const BaseException&) = default;
    BaseException& operator=(BaseException&&) noexcept = default;
    virtual ~BaseException();

    void append(const char16_t* text);
    void append(const InternationalString& text);
    void append(const InternationalMsg& text);
    // Appends the text of that string number from the current language; a number without
    // text appends nothing and logs "Missing string %d" on "Exceptions" at the level Error.
    void append(std::uint32_t stringId);
    void append(std::int32_t stringId) { append(static_cast<std::uint32_t>(stringId)); }

    const char16_t* getMessage() const { return m_message.c_str(); }
    const InternationalString& getMessageAsString() const { return m_message; }
    const char16_t* getThrowPoint() const { return m_throwPoint.c_str(); }
    const InternationalString& getThrowPointAsString() const { return m_throwPoint; }

    // "location: line"; a null or empty location changes nothing.
    void setThrowPoint(const char16_t* location, std::int32_t line);
    void setThrowPoint(std::string_view location, std::int32_t line);
    // Writes "[class name]: message" on the logger "Exceptions" when it is enabled for the level.
    void writeToLog(ORV::VLogLevel level) const;
    // setThrowPoint, then writeToLog at defaultLevel.
    void markThrowPoint(const char16_t* location, std::int32_t line);
    void markThrowPoint(std::string_view location, std::int32_t line);

    virtual const char16_t* getExceptionName() const;

protected:
    void clearMessage() { m_message.clear(); }

private:
    InternationalString m_message;
    InternationalString m_throwPoint;
};

// Marks an exception at its throw site and gives it back for throwing.
template <class Exception>
    requires std::is_base_of_v<BaseException, std::remove_cvref_t<Exception>>
decltype(auto) markThrowPoint(Exception&& exception, const char16_t* location, std::int32_t line) {
    exception.markThrowPoint(location, line);
    if constexpr (std::is_lvalue_reference_v<Exception>) {
        return static_cast<Exception&>(exception);
    } else {
        return std::remove_cvref_t<Exception>(std::move(exception));
    }
}

template <class Exception>
    requires std::is_base_of_v<BaseException, std::remove_cvref_t<Exception>>
decltype(auto) markThrowPoint(Exception&& exception, std::string_view location, std::int32_t line) {
    exception.markThrowPoint(location, line);
    if constexpr (std::is_lvalue_reference_v<Exception>) {
        return static_cast<Exception&>(exception);
    } else {
        return std::remove_cvref_t<Exception>(std::move(exception));
    }
}

// The file name of a source path, without its folders ("a/b/c.cpp" gives "c.cpp").
constexpr std::string_view orvSourceFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Marks the exception with this source file's name and line, then throws it.
#define ORV_THROW(exception) throw markThrowPoint((exception), orvSourceFileName(__FILE__), __LINE__)
