#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Tasks/Exit/ExitVetoer.h"

#include <vector>

// The process-wide list of the objects asked before the application closes. The most
// recently registered vetoer is asked first: it usually depends on those registered
// before it (a report on its connection, a connection on the comms manager), so it
// settles its own affairs while the others are still there. UI thread only.
class ExitNotifier : public VSingleton<ExitNotifier> {
    friend class VSingleton<ExitNotifier>;

public:
    using VSingleton<ExitNotifier>::destroy;
    using VSingleton<ExitNotifier>::replace;

    ExitNotifier(const ExitNotifier&) = delete;
    ExitNotifier& operator=(const ExitNotifier&) = delete;

    // A vetoer registered already is reported and stays where it is. Not owned: it
    // unregisters before it is destroyed.
    void addExitVetoer(ExitVetoer& vetoer);
    // A vetoer that is not registered is ignored.
    void removeExitVetoer(ExitVetoer& vetoer);
    // Asks every vetoer whether the application may close, then tells every vetoer it is
    // closing; the first refusal ends either pass with false, unless force is set, which
    // asks everyone and answers true. A vetoer may unregister itself or another while it
    // is asked; one registered meanwhile is asked from the next pass on.
    bool isAppAbleToExit(bool force) const;

protected:
    ExitNotifier() = default;
    ~ExitNotifier() override = default;

private:
    // Newest first, the order in which they are asked.
    std::vector<ExitVetoer*> m_vetoers;
};
