#include "Utils/Model/CoreUtils/VLogAppender.h"

#include "Utils/Model/CoreUtils/VLogFilter.h"
#include "Utils/Model/CoreUtils/VLogLayout.h"

VLogAppender::VLogAppender() = default;

VLogAppender::VLogAppender(std::shared_ptr<VLogLayout> layout) : m_layout(std::move(layout)) {}

// No one else can reach an appender that is being destroyed, so no lock is taken.
VLogAppender::~VLogAppender() {
    m_closed = true;
}

void VLogAppender::addFilter(const std::shared_ptr<VLogFilter>& filter) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_filters.push_back(filter);
}

void VLogAppender::setLayout(const std::shared_ptr<VLogLayout>& layout) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_layout = layout;
}

std::shared_ptr<VLogLayout> VLogAppender::getLayout() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_layout;
}

bool VLogAppender::isClosed() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_closed;
}

void VLogAppender::close() {
    markClosed();
}

void VLogAppender::markClosed() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_closed = true;
}

void VLogAppender::append(const std::shared_ptr<VLoggerEvent>& event) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_closed) {
        return;
    }
    for (const auto& filter : m_filters) {
        if (filter != nullptr && !filter->acceptEvent(event)) {
            return;
        }
    }
    doAppend(event);
}
