#include "Utils/Model/XML/XMLLog.h"

#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/XML/XMLSaxParser.h"

#include <cstring>

namespace {

const std::shared_ptr<VLogger>& xmlLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"XML");
    return logger;
}

}  // namespace

void logInvalidCharacters(std::size_t count) {
    xmlLogger()->logVARGS(VLogger::Warn, u"XMLWriter::writeOutXML", __LINE__,
                          u"%d characters that XML cannot carry were written as U+FFFD", count);
}

void logSaveFailure(const InternationalString& path, int error) {
    xmlLogger()->logVARGS(VLogger::Error, u"XMLWriter::write", __LINE__, u"Failed to save file %s: %s", path,
                          std::strerror(error));
}

void logOpenFailure(const InternationalString& path) {
    xmlLogger()->logVARGS(VLogger::Warn, u"XMLSaxParser::parseFile", __LINE__, u"Failed to open file %s", path);
}

void logBufferFailure() {
    xmlLogger()->logImmutable(VLogger::Error, u"XMLSaxParser::parseFile", __LINE__, u"Failed to get eXpat buffer");
}

void logParseError(std::int32_t code, const InternationalString& path, const XMLParseError& error) {
    const auto& logger = xmlLogger();
    logger->logVARGS(VLogger::Error, u"XMLSaxParser::parseFile", __LINE__, u"Error (%d) when reading XML: %s", code, path);
    logger->logVARGS(VLogger::Error, u"XMLSaxParser::parseFile", __LINE__, u"%s at line %d, column %d", error.message,
                     error.line, error.column);
}
