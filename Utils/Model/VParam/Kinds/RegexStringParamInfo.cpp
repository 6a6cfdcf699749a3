#include "Utils/Model/VParam/Kinds/RegexStringParamInfo.h"

#include <optional>

#include <boost/regex.hpp>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"

struct RegexStringParamInfo::Compiled {
    std::optional<boost::wregex> regex;
};

namespace {
std::shared_ptr<const RegexStringParamInfo::Compiled> compile(const InternationalString& pattern, std::uint32_t options);
}

RegexStringParamInfo::RegexStringParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                           const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                           std::int32_t minLength, std::int32_t maxLength, const char16_t* pattern,
                                           std::uint32_t options, std::int32_t failureStringId)
    : StringParamInfo("RegexStringParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                      minLength, maxLength, nullptr),
      m_pattern(pattern),
      m_options(options),
      m_failureStringId(failureStringId) {}

RegexStringParamInfo::RegexStringParamInfo(std::uint16_t id, const char16_t* pattern, std::int32_t failureStringId,
                                           int nameId, int descriptionId, const char16_t* serializationName,
                                           std::uint32_t options, bool isStatus, bool isReadOnly,
                                           std::int32_t minLength, std::int32_t maxLength)
    : RegexStringParamInfo(id, nameId, descriptionId, serializationName, isStatus, isReadOnly, minLength, maxLength,
                           pattern, options, failureStringId) {}

RegexStringParamInfo::RegexStringParamInfo(std::uint16_t id, const char16_t* pattern, std::int32_t failureStringId,
                                           int nameId, int descriptionId, const char16_t* serializationName,
                                           std::uint32_t attributes, std::uint32_t options, std::int32_t minLength,
                                           std::int32_t maxLength)
    : StringParamInfo("RegexStringParamInfo", id, nameId, descriptionId, serializationName, attributes, minLength,
                      maxLength, nullptr),
      m_pattern(pattern),
      m_options(options),
      m_failureStringId(failureStringId) {}

RegexStringParamInfo::RegexStringParamInfo(const RegexStringParamInfo& other)
    : StringParamInfo(other),
      m_pattern(other.m_pattern),
      m_options(other.m_options),
      m_failureStringId(other.m_failureStringId) {}

RegexStringParamInfo::~RegexStringParamInfo() = default;

namespace {
std::shared_ptr<const RegexStringParamInfo::Compiled> compile(const InternationalString& pattern, std::uint32_t options) {
    auto compiled = std::make_shared<RegexStringParamInfo::Compiled>();
    boost::regex_constants::syntax_option_type flags =
        (options & RegexStringParamInfo::kExtendedGrammar) != 0 ? boost::regex::extended : boost::regex::ECMAScript;
    if ((options & RegexStringParamInfo::kIgnoreCase) != 0) {
        flags |= boost::regex::icase;
    }
    try {
        compiled->regex.emplace(pattern.toWide(), flags);
    } catch (const boost::regex_error&) {
        VAssertDoAssertion(u"RegexStringParamInfo::isValid", __LINE__, "pattern compiles");
    }
    return compiled;
}
}  // namespace

bool RegexStringParamInfo::isValid(const InternationalString& text) const {
    if (text.empty()) {
        return true;
    }
    // Compiled on first use and kept; two threads racing here compile the same pattern
    // and one result is kept.
    std::shared_ptr<const Compiled> compiled = m_pCompiled.load();
    if (!compiled) {
        compiled = compile(m_pattern, m_options);
        m_pCompiled.store(compiled);
    }
    if (!compiled->regex) {
        return false;
    }
    try {
        return boost::regex_match(text.toWide(), *compiled->regex);
    } catch (const std::runtime_error&) {
        return false;  // a pathological pattern that exhausts the matcher matches nothing
    }
}

void RegexStringParamInfo::validate(const InternationalString& text) const {
    if (!isValid(text)) {
        throw markThrowPoint(RegexValidateException(m_failureStringId), u"RegexStringParamInfo", 105);
    }
}

std::unique_ptr<VParamInfo> RegexStringParamInfo::clone() const {
    return std::unique_ptr<VParamInfo>(new RegexStringParamInfo(*this));
}

InternationalString RegexStringParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"RegexString", [this](int m) { return StringParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> RegexStringParamInfo::createInitialParam() const {
    return std::make_unique<RegexStringParam>(*this, nullptr, -1);
}
