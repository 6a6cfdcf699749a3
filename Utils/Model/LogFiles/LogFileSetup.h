#pragma once

#include <memory>

#include "Utils/Model/Base/InternationalString.h"

class ArchivedFileAppender;

// What the main program does with the log files at start-up and at shut-down.
class LogFileSetup {
public:
    // Creates the layout and the monthly file appender writing to
    // "<dataFolder>/<productName>Log-<year>-<month>.txt", adds it to the root logger, then
    // reads "Logging.xml" from the home folder or, when there is none, from the data folder
    // (with neither, every logger keeps its level). A second call does nothing more and
    // returns the same appender.
    static std::shared_ptr<ArchivedFileAppender> startFileLogging(const InternationalString& dataFolder,
                                                                  const InternationalString& homeFolder,
                                                                  const InternationalString& productName);

    // Ends file logging and waits for the archiving threads. The program calls it before
    // the single instances are cleaned up, so no archiving thread outlives what it uses.
    static void stopFileLogging();

    // The appender in use; null before startFileLogging and after stopFileLogging.
    static std::shared_ptr<ArchivedFileAppender> getAppender();
};
