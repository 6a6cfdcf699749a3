#pragma once

#include "Utils/Model/CoreUtils/VLogLevel.h"
#include "Utils/Model/XML/XMLNode.h"

// Reads the logging preferences file "Logging.xml":
//   <LoggingPreferences>
//     <GlobalLogging Level="Warn"/>                          the root logger's level
//     <VLogger LoggerName="Comms.Connection" Level="Trace"/>  a named logger's level
//   </LoggingPreferences>
// The root's direct children are applied in document order; every problem is logged on the
// logger "Logging" at the level Error and the rest of the file still applies.
class LoggingPreferenceFileReader {
public:
    static void readPreferenceFile(const char16_t* path);
};

// Applies one child of the root element.
class LoggingPreferenceVisitor : public XMLNodeVisitor {
public:
    LoggingPreferenceVisitor() = default;
    ~LoggingPreferenceVisitor() override = default;

    bool visitNode(XMLNode& node) override;

private:
    static ORV::VLogLevel getLevelFromNode(const XMLNode& node);

    bool m_seenGlobal = false;
};
