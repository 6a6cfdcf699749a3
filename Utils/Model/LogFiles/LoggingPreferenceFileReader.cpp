#include "Utils/Model/LogFiles/LoggingPreferenceFileReader.h"

#include <filesystem>

#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/XML/XMLFileWalker.h"

namespace {

const std::shared_ptr<VLogger>& loggingLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Logging");
    return logger;
}

void logError(const char16_t* function, int line, const char16_t* text) {
    if (loggingLogger()->isErrorEnabled()) {
        loggingLogger()->logImmutable(VLogger::Error, function, line, text);
    }
}

}  // namespace

void LoggingPreferenceFileReader::readPreferenceFile(const char16_t* path) {
    const InternationalString file(path);
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(std::filesystem::path(file.toUtf8()), error)) {
        if (loggingLogger()->isErrorEnabled()) {
            loggingLogger()->logVARGS(VLogger::Error, u"LoggingPreferenceFileReader::readPreferenceFile", __LINE__,
                                      u"%s does not exist", file);
        }
        return;
    }
    // The walker rejects a file without a root element; a parse error after the root began
    // does not reject it, and the elements read before the error still apply.
    std::unique_ptr<XMLFileWalker> walker;
    try {
        walker = std::make_unique<XMLFileWalker>(file);
    } catch (const InvalidFileFormatException&) {
        logError(u"LoggingPreferenceFileReader::readPreferenceFile", __LINE__,
                 u"Failed to read logging.xml invalid format");
        return;
    }
    const XMLNode* root = walker->getRootNode();
    if (root == nullptr || root->getNameStr() != u"LoggingPreferences") {
        if (loggingLogger()->isErrorEnabled()) {
            loggingLogger()->logVARGS(VLogger::Error, u"LoggingPreferenceFileReader::readPreferenceFile", __LINE__,
                                      u"%s is not a Logging Preferences file", file);
        }
        return;
    }
    LoggingPreferenceVisitor visitor;
    walker->walk(visitor);
}

bool LoggingPreferenceVisitor::visitNode(XMLNode& node) {
    const InternationalString& name = node.getNameStr();
    if (name == u"GlobalLogging") {
        if (m_seenGlobal) {
            logError(u"LoggingPreferenceVisitor::visitNode", __LINE__, u"XML contains multiple \"GlobalLogging\"");
        }
        m_seenGlobal = true;
        VLogManager::getReference().getRootLogger()->setLevel(getLevelFromNode(node));
        return true;
    }
    if (name == u"VLogger") {
        const char16_t* loggerName = node.getAttribute(u"LoggerName");
        if (loggerName == nullptr) {
            logError(u"LoggingPreferenceVisitor::visitNode", __LINE__,
                     u"Logging Preference node does not contain logger name");
            return false;
        }
        VLogManager::getReference().getLogger(loggerName)->setLevel(getLevelFromNode(node));
        return true;
    }
    return false;
}

ORV::VLogLevel LoggingPreferenceVisitor::getLevelFromNode(const XMLNode& node) {
    const char16_t* level = node.getAttribute(u"Level");
    if (level == nullptr) {
        logError(u"LoggingPreferenceVisitor::getLevelFromNode", __LINE__,
                 u"Logging Preference node does not contain a logging level");
    }
    return VLogger::getLevelFromName(level);
}
