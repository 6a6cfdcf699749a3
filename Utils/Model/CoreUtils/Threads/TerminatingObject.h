#pragma once

#include <memory>
#include <vector>

class TerminatingObject;

// Told when an object it watches is being destroyed.
class TerminationListener {
public:
    virtual ~TerminationListener() = default;
    virtual void objectTerminating(TerminatingObject& object) = 0;
};

// An object that tells its listeners that it is going away: once, from its destructor,
// unless a derived class called notifyTermination earlier. Listeners are added, removed
// and told on the thread that owns the object.
class TerminatingObject {
public:
    virtual ~TerminatingObject();

    // A listener already present is reported and not added again.
    void addTerminationListener(TerminationListener& listener);
    void removeTerminationListener(TerminationListener& listener);

protected:
    TerminatingObject() = default;
    // A copy has no listeners of its own.
    TerminatingObject(const TerminatingObject&) {}
    TerminatingObject& operator=(const TerminatingObject&) { return *this; }

    // Tells every listener, in the order added; a listener removed meanwhile is skipped and
    // one added meanwhile is not told. Afterwards the object has no listeners.
    void notifyTermination();

private:
    bool isListening(const TerminationListener* listener) const;

    std::unique_ptr<std::vector<TerminationListener*>> m_listeners;  // the listeners are not owned
};
