#include "Utils/Model/VParam/Enum/UnvalidatedSparseStringMapper.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/VParam/Enum/MapperSupport.h"

UnvalidatedSparseStringMapper::UnvalidatedSparseStringMapper(std::int32_t patternStringId)
    : m_pattern(loadNumberedText(patternStringId)) {}

UnvalidatedSparseStringMapper::UnvalidatedSparseStringMapper(std::int32_t patternStringId, const IdList& stringIds,
                                                             const IdList& values)
    : SparseStringMapper(stringIds, values), m_pattern(loadNumberedText(patternStringId)) {}

std::unique_ptr<StringMapper> UnvalidatedSparseStringMapper::clone() const {
    return std::unique_ptr<StringMapper>(new UnvalidatedSparseStringMapper(*this));
}

InternationalString UnvalidatedSparseStringMapper::getString(std::int32_t value) const {
    if (isEmpty(value)) {
        return formatString(u"%s (%d)", m_pattern, value);
    }
    return SparseStringMapper::getString(value);
}
