#include "Utils/Model/VParam/Kinds/BitVectorParam.h"

#include <algorithm>
#include <string_view>
#include <typeinfo>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {
constexpr std::int32_t kMaskBits = 32;

// The bits as "1" and "0", lowest index first.
InternationalString bitsText(const BitVectorParamInfo::Bits& bits) {
    InternationalString text;
    text.reserve(bits.size());
    for (const bool bit : bits) {
        text.push_back(bit ? u'1' : u'0');
    }
    return text;
}
}  // namespace

BitVectorParamInfo::BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, std::int32_t bitCount,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo("BitVectorParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_bitCount(std::max(bitCount, 0)) {}

BitVectorParamInfo::BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, std::int32_t bitCount,
                                       const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo("BitVectorParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_bitCount(std::max(bitCount, 0)) {}

BitVectorParamInfo::BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, const Bits& bits,
                                       const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : BitVectorParamInfo(id, nameId, descriptionId, static_cast<std::int32_t>(bits.size()), serializationName,
                         isStatus, isReadOnly) {
    m_initialBits = bits;
}

BitVectorParamInfo::Bits BitVectorParamInfo::buildBitVectorFromMask(std::uint32_t mask, std::int32_t count) {
    if (count > kMaskBits) {
        VAssertDoAssertion(u"BitVectorParamInfo::buildBitVectorFromMask", __LINE__, "false");
        count = kMaskBits;
    }
    Bits bits(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = ((mask >> i) & 1U) != 0;
    }
    return bits;
}

std::uint32_t BitVectorParamInfo::convertToMask(const Bits& bits) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < bits.size() && i < static_cast<std::size_t>(kMaskBits); ++i) {
        if (bits[i]) {
            mask |= 1U << i;
        }
    }
    return mask;
}

std::unique_ptr<VParamInfo> BitVectorParamInfo::clone() const { return std::make_unique<BitVectorParamInfo>(*this); }

InternationalString BitVectorParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"BitVector", [this](int m) { return VParamInfo::serializeToXML(m); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"Size", m_bitCount) + schemaLine(indent, u"InitialValue", bitsText(m_initialBits));
        });
}

std::unique_ptr<VParam> BitVectorParamInfo::createInitialParam() const {
    auto param = std::make_unique<BitVectorParam>(*this);
    if (!m_initialBits.empty()) {
        (void)param->setValue(m_initialBits);
    }
    return param;
}

BitVectorParam::BitVectorParam(const BitVectorParamInfo& info)
    : VParam(info), m_bits(static_cast<std::size_t>(info.getSize()), false) {}

BitVectorParam::BitVectorParam(const BitVectorParam& other) : VParam(other), m_bits(other.m_bits) {}

BitVectorParam& BitVectorParam::operator=(const BitVectorParam& other) {
    if (this != &other) {
        VParam::operator=(other);
        m_bits = other.m_bits;
    }
    return *this;
}

std::int32_t BitVectorParam::getCount() const {
    return static_cast<std::int32_t>(std::count(m_bits.begin(), m_bits.end(), true));
}

bool BitVectorParam::setValue(const Bits& bits) {
    if (bits == m_bits) {
        return false;
    }
    const std::size_t n = std::min(bits.size(), m_bits.size());
    m_bits.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(n));
    notifyListenersOfChange();
    return true;
}

bool BitVectorParam::setValue(std::uint32_t mask) {
    bool changed = false;
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        const bool bit = i < static_cast<std::size_t>(kMaskBits) && ((mask >> i) & 1U) != 0;
        if (m_bits[i] != bit) {
            m_bits[i] = bit;
            changed = true;
        }
    }
    if (changed) {
        notifyListenersOfChange();
    }
    return changed;
}

bool BitVectorParam::checkIndex(std::int32_t index, const char16_t* function) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_bits.size()) {
        VAssertDoAssertion(function, __LINE__, "index >= 0 && index < m_bits.size()");
        return false;
    }
    return true;
}

bool BitVectorParam::isBitEnable(std::int32_t index) const {
    return checkIndex(index, u"BitVectorParam::isBitEnable") && m_bits[static_cast<std::size_t>(index)];
}

void BitVectorParam::setBitEnable(std::int32_t index, bool value) {
    if (!checkIndex(index, u"BitVectorParam::setBitEnable")) {
        return;
    }
    m_bits[static_cast<std::size_t>(index)] = value;
    notifyListenersOfChange();
}

void BitVectorParam::shift(std::int32_t numberOfBits, bool towardsHigherIndexes, const char16_t* function) {
    if (numberOfBits <= 0) {
        VAssertDoAssertion(function, __LINE__, "numberOfBits > 0");
        return;
    }
    const std::size_t size = m_bits.size();
    if (static_cast<std::size_t>(numberOfBits) >= size) {
        (void)clear();
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(numberOfBits);
    if (towardsHigherIndexes) {
        std::copy_backward(m_bits.begin(), m_bits.end() - n, m_bits.end());
        std::fill(m_bits.begin(), m_bits.begin() + n, false);
    } else {
        std::copy(m_bits.begin() + n, m_bits.end(), m_bits.begin());
        std::fill(m_bits.end() - n, m_bits.end(), false);
    }
    if (m_bits.size() != size) {
        VAssertDoAssertion(function, __LINE__, "m_bits.size() == size");
    }
    notifyListenersOfChange();
}

void BitVectorParam::shiftRight(std::int32_t numberOfBits) { shift(numberOfBits, true, u"BitVectorParam::shiftRight"); }

void BitVectorParam::shiftLeft(std::int32_t numberOfBits) { shift(numberOfBits, false, u"BitVectorParam::shiftLeft"); }

void BitVectorParam::applyMask(const Bits& mask) {
    for (std::size_t i = 0; i < m_bits.size(); ++i) {
        if (i >= mask.size() || !mask[i]) {
            m_bits[i] = false;
        }
    }
    notifyListenersOfChange();
}

InternationalString BitVectorParam::toString() const { return bitsText(m_bits); }

std::unique_ptr<VParam> BitVectorParam::clone() const { return std::make_unique<BitVectorParam>(*this); }

bool BitVectorParam::operator==(const VParam& other) const {
    const auto* rhs = sameKindCast<BitVectorParam>(*this, other);
    return rhs != nullptr && m_bits == rhs->m_bits;
}

bool BitVectorParam::operator<(const VParam& other) const {
    const auto& rhs = sameKindCastRef<BitVectorParam>(*this, other);
    // A clear bit orders first; a prefix orders first.
    return std::lexicographical_compare(m_bits.begin(), m_bits.end(), rhs.m_bits.begin(), rhs.m_bits.end());
}

bool BitVectorParam::assign(const VParam& source, bool notify) {
    const auto* rhs = sameKindCast<BitVectorParam>(*this, source);
    if (rhs == nullptr || *this == *rhs) {
        return false;
    }
    // The length stays this vector's own: only the positions both have are copied.
    const std::size_t n = std::min(rhs->m_bits.size(), m_bits.size());
    std::copy(rhs->m_bits.begin(), rhs->m_bits.begin() + static_cast<std::ptrdiff_t>(n), m_bits.begin());
    if (notify) {
        notifyListenersOfChange();
    }
    return true;
}

bool BitVectorParam::fromString(const char16_t* text) {
    const std::u16string_view view = text == nullptr ? std::u16string_view() : std::u16string_view(text);
    if (view.size() > m_bits.size()) {
        VAssertDoAssertion(u"BitVectorParam::fromString", __LINE__, "len <= m_bits.size()");
    }
    bool changed = false;
    const std::size_t n = std::min(view.size(), m_bits.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool bit = view[i] == u'1';
        changed = changed || m_bits[i] != bit;
        m_bits[i] = bit;
    }
    notifyListenersOfChange();
    return changed || view.size() < m_bits.size();
}

bool BitVectorParam::clear() {
    std::fill(m_bits.begin(), m_bits.end(), false);
    notifyListenersOfChange();
    return true;
}

void BitVectorParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitBitVectorParam); }
