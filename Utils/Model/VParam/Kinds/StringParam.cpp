#include "Utils/Model/VParam/Kinds/StringParam.h"

#include <limits>
#include <typeinfo>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/FwStringHolder.h"
#include "Utils/Model/VParam/Kinds/RegexStringParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

std::unique_ptr<StringHolder> holderFor(std::uint16_t id) {
    if (id == StringParam::kEventMessageId || id == StringParam::kEventLocationId) {
        return std::make_unique<FwStringHolder>();
    }
    return std::make_unique<DefStringHolder>();
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The first `count` units of the text, one fewer when the cut would separate a
// surrogate pair.
InternationalString cutAt(const InternationalString& text, std::size_t count) {
    if (count >= text.size()) {
        return text;
    }
    if (count > 0 && isHighSurrogate(text[count - 1])) {
        --count;
    }
    return text.substr(0, count);
}

InternationalString initialText(const char16_t* text, std::int32_t length) {
    const InternationalString whole(text);
    return length > 0 ? cutAt(whole, static_cast<std::size_t>(length)) : whole;
}

}  // namespace

StringParam::StringParam(const StringParamInfo& info, const char16_t* text, std::int32_t length)
    : HolderOwner(holderFor(info.getId())), Typed(info, *m_pHolder) {
    if (text != nullptr) {
        m_pHolder->setValue(initialText(text, length));
    }
    // A description whose limits contradict each other must not make construction fail.
    try {
        if (info.getMinStringLength() > 0) {
            pad(info.getMinStringLength(), u' ');
        }
        if (!isValidLength(m_pHolder->getValue())) {
            VAssertDoAssertion(u"StringParam::StringParam", __LINE__, "false");
            clipString();
        }
    } catch (const RangeException&) {
        VAssertDoAssertion(u"StringParam::StringParam", __LINE__, "false");
    }
}

StringParam::StringParam(const StringParam& other)
    : HolderOwner(holderFor(other.getVParamInfo().getId())), Typed(other, *m_pHolder) {}

StringParam::~StringParam() = default;

StringParam& StringParam::operator=(const StringParam& other) {
    if (this != &other) {
        (void)assign(other, true);
    }
    return *this;
}

StringParam& StringParam::operator=(const InternationalString& text) {
    (void)setValue(text, true);
    return *this;
}

const StringParamInfo& StringParam::stringInfo() const {
    // The constructor takes only string infos.
    return static_cast<const StringParamInfo&>(getVParamInfo());
}

int StringParam::getMinFieldLength() const { return stringInfo().getMinStringLength(); }

int StringParam::getMaxFieldLength() const { return stringInfo().getMaxStringLength(); }

bool StringParam::isValidLength(const InternationalString& text) const {
    const auto size = static_cast<std::int64_t>(text.size());
    return size >= getMinFieldLength() && size <= getMaxFieldLength();
}

bool StringParam::isValid(const InternationalString& text) const { return isValidLength(text); }

void StringParam::validateValue(const InternationalString& text) const {
    if (!isValidLength(text)) {
        throw markThrowPoint(StringRangeException(&getVParamInfo(), getMinFieldLength(), getMaxFieldLength(), text),
                             u"StringParam", 191);
    }
}

InternationalString StringParam::getValue() const { return isEmpty() ? InternationalString() : m_pHolder->getValue(); }

InternationalString StringParam::toString() const { return m_pHolder->getValue(); }

std::unique_ptr<VParam> StringParam::clone() const { return std::make_unique<StringParam>(*this); }

bool StringParam::operator<(const VParam& other) const { return *this < sameKindCastRef<StringParam>(*this, other); }

bool StringParam::operator<(const StringParam& other) const {
    // char16_t compares as unsigned 16-bit; a prefix orders first.
    return m_pHolder->getValue() < other.m_pHolder->getValue();
}

bool StringParam::fromString(const char16_t* text) {
    try {
        return setValue(InternationalString(text), true);
    } catch (StringRangeException& error) {
        error.markThrowPoint(u"StringParam", 141);
        throw error;
    } catch (BaseException& error) {
        error.markThrowPoint(u"StringParam", 145);
        const BaseException plain(error);  // the derived kind is not kept
        throw plain;
    }
}

bool StringParam::resetToInitialValue() { return setValue(stringInfo().getInitialValue(), true); }

void StringParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitStringParam); }

void StringParam::pad(std::int32_t width, char16_t fill) {
    const InternationalString& current = m_pHolder->getValue();
    if (static_cast<std::int64_t>(current.size()) < width) {
        InternationalString padded = current;
        padded.append(static_cast<std::size_t>(width) - current.size(), fill);
        (void)setValue(padded, true);
    }
}

void StringParam::clipString() {
    const InternationalString& current = m_pHolder->getValue();
    const std::int32_t maxLength = getMaxFieldLength();
    if (maxLength >= 0 && static_cast<std::int64_t>(current.size()) > maxLength) {
        (void)setValue(cutAt(current, static_cast<std::size_t>(maxLength)), true);
    }
}

const StringParamInfo& StringParam::getUnassociatedStringParamInfo() {
    static const StringParamInfo s_unassociatedStringParamInfo(13, 0, 0, nullptr, false, false, 0,
                                                               std::numeric_limits<std::int32_t>::max(), nullptr);
    return s_unassociatedStringParamInfo;
}

std::unique_ptr<VParam> RegexStringParam::clone() const { return std::make_unique<RegexStringParam>(*this); }

bool RegexStringParam::isValid(const InternationalString& text) const {
    const auto* pInfo = dynamic_cast<const RegexStringParamInfo*>(&getVParamInfo());
    if (pInfo == nullptr) {
        VAssertDoAssertion(u"RegexStringParam::isValid", __LINE__, "pInfo != NULL");
        return StringParam::isValid(text);
    }
    return StringParam::isValid(text) && pInfo->isValid(text);
}

void RegexStringParam::validateValue(const InternationalString& text) const {
    StringParam::validateValue(text);
    const auto* pInfo = dynamic_cast<const RegexStringParamInfo*>(&getVParamInfo());
    if (pInfo == nullptr) {
        VAssertDoAssertion(u"RegexStringParam::validateValue", __LINE__, "pInfo != NULL");
        return;
    }
    pInfo->validate(text);
}
