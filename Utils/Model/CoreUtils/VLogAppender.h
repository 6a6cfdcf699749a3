#pragma once

#include <memory>
#include <mutex>
#include <vector>

class VLoggerEvent;
class VLogFilter;
class VLogLayout;

// Writes log events somewhere. Each appender has its own lock, held for the whole of
// append, so its output is never interleaved; filters can veto events. Derived classes
// write one event in doAppend and must not log while they run.
class VLogAppender {
public:
    VLogAppender(const VLogAppender&) = delete;
    VLogAppender& operator=(const VLogAppender&) = delete;
    virtual ~VLogAppender();

    void addFilter(const std::shared_ptr<VLogFilter>& filter);
    void setLayout(const std::shared_ptr<VLogLayout>& layout);
    bool isClosed() const;
    // Ends all writing: a closed appender drops every later event.
    virtual void close();
    // Drops the event when the appender is closed or a filter refuses it (the first
    // refusal ends the asking), else writes it with doAppend.
    void append(const std::shared_ptr<VLoggerEvent>& event);

protected:
    VLogAppender();
    explicit VLogAppender(std::shared_ptr<VLogLayout> layout);

    virtual void doAppend(const std::shared_ptr<VLoggerEvent>& event) = 0;

    std::shared_ptr<VLogLayout> getLayout() const;
    const std::vector<std::shared_ptr<VLogFilter>>& getFilters() const { return m_filters; }
    // The appender's lock, for derived operations that must not run in the middle of a write.
    std::recursive_mutex& getLock() const { return m_lock; }
    // Sets the closed flag only; for derived close() overrides.
    void markClosed();

private:
    mutable std::recursive_mutex m_lock;
    std::vector<std::shared_ptr<VLogFilter>> m_filters;
    std::shared_ptr<VLogLayout> m_layout;
    bool m_closed = false;
};
