#pragma once

// Hears that the user switched the system of units; ask the units manager again for the
// formatters of the new system.
class UnitsListener {
public:
    virtual void unitsChanged() = 0;

protected:
    ~UnitsListener() = default;  // never deleted through this interface
};
