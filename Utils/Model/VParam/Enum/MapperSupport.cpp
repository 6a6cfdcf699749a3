#include "Utils/Model/VParam/Enum/MapperSupport.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/RangeExceptions.h"

InternationalString loadNumberedText(std::int32_t stringId) { return loadStringFromResourceId(stringId); }

InternationalString loadMapperString(std::int32_t stringId) {
    InternationalString text = loadStringFromResourceId(stringId);
    if (text.empty()) {
        static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"VParam");
        if (logger->isErrorEnabled()) {
            logger->logVARGS(VLogger::Error, u"StringArrayMapper::loadString", __LINE__, u"Unknown string %d", stringId);
        }
    }
    return text;
}

void raiseMapperIntegerRange(const char* source, std::int32_t line, std::int32_t min, std::int32_t max,
                             std::int32_t value) {
    throw markThrowPoint(IntegerRangeException(nullptr, IntegerFormatter::DefaultFormatter, min, max, value),
                         std::string_view(source), line);
}

void raiseMapperEnumRange(const char* source, std::int32_t line,
                          const std::vector<std::pair<std::int32_t, InternationalString>>& choices, std::int32_t value) {
    throw markThrowPoint(EnumRangeException(nullptr, choices, value), std::string_view(source), line);
}
