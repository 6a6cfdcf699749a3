#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <limits>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {
std::unique_ptr<CharValidator> validatorFor(const char16_t* validCharacters) {
    if (validCharacters == nullptr) {
        return nullptr;
    }
    return std::make_unique<CharInStringValidator>(InternationalString(validCharacters));
}
}  // namespace

StringParamInfo::StringParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                                 const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                 std::int32_t minLength, std::int32_t maxLength, const char16_t* validCharacters)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_minLength(minLength),
      m_maxLength(maxLength),
      m_pValidator(validatorFor(validCharacters)) {
    checkLengths();
}

StringParamInfo::StringParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                                 const char16_t* serializationName, std::uint32_t attributes, std::int32_t minLength,
                                 std::int32_t maxLength, const char16_t* validCharacters)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes),
      m_minLength(minLength),
      m_maxLength(maxLength),
      m_pValidator(validatorFor(validCharacters)) {
    checkLengths();
}

StringParamInfo::StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                 bool isStatus, bool isReadOnly, std::int32_t minLength, std::int32_t maxLength,
                                 const char16_t* validCharacters)
    : StringParamInfo("StringParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly, minLength,
                      maxLength, validCharacters) {}

StringParamInfo::StringParamInfo(std::uint16_t id, const char16_t* name, int descriptionId,
                                 const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                 std::int32_t minLength, std::int32_t maxLength, const char16_t* validCharacters)
    : StringParamInfo("StringParamInfo", id, 0, descriptionId, serializationName, isStatus, isReadOnly, minLength,
                      maxLength, validCharacters) {
    setName(name);
}

StringParamInfo::StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                 std::uint32_t attributes, std::int32_t minLength, std::int32_t maxLength,
                                 const char16_t* validCharacters)
    : StringParamInfo("StringParamInfo", id, nameId, descriptionId, serializationName, attributes, minLength,
                      maxLength, validCharacters) {}

StringParamInfo::StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                 bool isStatus, bool isReadOnly, std::int32_t minLength, std::int32_t maxLength,
                                 std::unique_ptr<CharValidator> validator)
    : VParamInfo("StringParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_minLength(minLength),
      m_maxLength(maxLength),
      m_pValidator(std::move(validator)) {
    checkLengths();
}

StringParamInfo::StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const CharValidator& validator,
                                 const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                 std::int32_t minLength, std::int32_t maxLength)
    : VParamInfo("StringParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_minLength(minLength),
      m_maxLength(maxLength),
      m_pValidator(validator.clone()) {}

StringParamInfo::StringParamInfo(std::uint16_t id, int nameId, int descriptionId, const CharValidator& validator,
                                 const char16_t* serializationName, std::uint32_t attributes, std::int32_t minLength,
                                 std::int32_t maxLength)
    : VParamInfo("StringParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_minLength(minLength),
      m_maxLength(maxLength),
      m_pValidator(validator.clone()) {}

StringParamInfo::StringParamInfo(const StringParamInfo& other)
    : VParamInfo(other),
      m_minLength(other.m_minLength),
      m_maxLength(other.m_maxLength),
      m_pValidator(other.m_pValidator ? other.m_pValidator->clone() : nullptr) {}

StringParamInfo& StringParamInfo::operator=(const StringParamInfo& other) {
    if (this != &other) {
        VAssertDoAssertion(u"StringParamInfo::operator =", __LINE__, "false");
        m_pValidator = other.m_pValidator ? other.m_pValidator->clone() : nullptr;
    }
    return *this;
}

StringParamInfo::~StringParamInfo() = default;

void StringParamInfo::checkLengths() const {
    if (!(m_minLength >= 0)) {
        VAssertDoAssertion(u"StringParamInfo::StringParamInfo", __LINE__, "minLength >= 0");
    }
    if (!(m_minLength <= m_maxLength)) {
        VAssertDoAssertion(u"StringParamInfo::StringParamInfo", __LINE__, "minLength <= maxLength");
    }
}

InternationalString StringParamInfo::getInitialValue() const {
    return m_minLength > 0 ? InternationalString(static_cast<std::size_t>(m_minLength), u' ') : InternationalString();
}

std::unique_ptr<VParamInfo> StringParamInfo::clone() const {
    // A plain copy of the string description, whatever this object's class.
    return std::unique_ptr<VParamInfo>(new StringParamInfo(*this));
}

std::unique_ptr<CharValidator> StringParamInfo::createValidator() const {
    return m_pValidator ? m_pValidator->clone() : nullptr;
}

void StringParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitStringVParamInfo);
}

InternationalString StringParamInfo::lengthLines(const InternationalString& indent) const {
    return schemaLine(indent, u"MinLength", m_minLength) + schemaLine(indent, u"MaxLength", m_maxLength);
}

InternationalString StringParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"String", [this](int m) { return VParamInfo::serializeToXML(m); },
        [this](const InternationalString& indent) { return lengthLines(indent); });
}

std::unique_ptr<VParam> StringParamInfo::createInitialParam() const {
    return std::make_unique<StringParam>(*this, nullptr, -1);
}

InitialStringParamInfo::InitialStringParamInfo(std::uint16_t id, const char16_t* initialText, int nameId,
                                               int descriptionId, const char16_t* serializationName, bool isStatus,
                                               bool isReadOnly)
    : StringParamInfo(id, nameId, descriptionId, serializationName, isStatus, isReadOnly, 0,
                      std::numeric_limits<std::int32_t>::max(), nullptr),
      m_initialText(initialText) {}

std::unique_ptr<VParam> InitialStringParamInfo::createInitialParam() const {
    std::unique_ptr<VParam> param = StringParamInfo::createInitialParam();
    (void)param->fromString(m_initialText.c_str());
    return param;
}
