#include "Utils/Model/LogFiles/ConsoleAppenders.h"

#include <cstdio>

#include "Utils/Model/CoreUtils/VLogLayout.h"

void StdOutAppender::doAppend(const std::shared_ptr<VLoggerEvent>& event) {
    const std::shared_ptr<VLogLayout> layout = getLayout();
    if (!layout) {
        return;
    }
    const std::string text = layout->format(event).toUtf8();
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void TraceAppender::doAppend(const std::shared_ptr<VLoggerEvent>& event) {
    const std::shared_ptr<VLogLayout> layout = getLayout();
    if (layout) {
        layout->format(event);
    }
}
