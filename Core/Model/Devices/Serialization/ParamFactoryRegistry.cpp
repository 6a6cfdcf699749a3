#include "Core/Model/Devices/Serialization/ParamFactoryRegistry.h"

#include "Core/Model/Devices/ParamObjs/ParamObjectFactory.h"
#include "Utils/Model/Base/VAssert.h"

ParamFactoryRegistry::ParamFactoryRegistry() = default;

ParamFactoryRegistry::~ParamFactoryRegistry() = default;

void ParamFactoryRegistry::registerFactory(unsigned id, std::unique_ptr<ParamObjectFactory> factory) {
    if (factory == nullptr) {
        VAssertDoAssertion(u"ParamFactoryRegistry::registerFactory", __LINE__, "factory != NULL");
        return;
    }
    std::unique_ptr<ParamObjectFactory>& place = m_factories[id];
    if (place != nullptr) {
        VAssertDoAssertion(u"ParamFactoryRegistry::registerFactory", __LINE__, "getFactory(id) == NULL");
        m_displaced.push_back(std::move(place));
    }
    place = std::move(factory);
}

const ParamObjectFactory* ParamFactoryRegistry::getFactory(unsigned id) const {
    const auto found = m_factories.find(id);
    return found == m_factories.end() ? nullptr : found->second.get();
}

void ParamFactoryRegistry::setup() {
    for (const auto& [id, factory] : m_factories) {
        factory->setup();
    }
}
