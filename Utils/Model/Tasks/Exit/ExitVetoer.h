#pragma once

class ExitNotifier;

// An object that must be asked before the application closes: it may refuse (unsaved
// work, a transfer under way) unless the exit is forced, and it is told when the close
// goes ahead. Register with ExitNotifier while there is something to guard.
class ExitVetoer {
public:
    virtual ~ExitVetoer() = default;

    // First pass: may the application close? With force the answer cannot stop it.
    virtual bool appIsAboutToClose(const ExitNotifier& /*notifier*/, bool /*force*/) { return true; }
    // Second pass, once every vetoer agreed: the application is closing.
    virtual bool appIsClosing(const ExitNotifier& notifier) = 0;

protected:
    ExitVetoer() = default;
    ExitVetoer(const ExitVetoer&) = default;
    ExitVetoer& operator=(const ExitVetoer&) = default;
};
