#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <memory>
#include <vector>

class ParamObjectFactory;

// The parameter-object factories that the main program and the family libraries publish
// to each other at start-up, by numeric id (the main program's factory of connectable-
// device data, for example, stands under 101). Filled on the start-up path, read
// afterwards; it takes no locks.
class ParamFactoryRegistry : public VSingleton<ParamFactoryRegistry> {
    friend class VSingleton<ParamFactoryRegistry>;

public:
    using VSingleton<ParamFactoryRegistry>::destroy;
    using VSingleton<ParamFactoryRegistry>::replace;

    ParamFactoryRegistry();
    ~ParamFactoryRegistry() override;

    // Takes the factory over (a null one is refused and reported). An id already in use is a broken
    // precondition; the new factory then answers for the id. The one it displaces stays alive until
    // the registry goes, so a pointer handed out before stays valid.
    void registerFactory(unsigned id, std::unique_ptr<ParamObjectFactory> factory);
    // Null for an unknown id.
    const ParamObjectFactory* getFactory(unsigned id) const;
    // setup of every registered factory in ascending id order; called once after all
    // families have registered.
    void setup();

private:
    std::map<unsigned, std::unique_ptr<ParamObjectFactory>> m_factories;
    std::vector<std::unique_ptr<ParamObjectFactory>> m_displaced;
};
