#include "Core/Model/Devices/Serialization/SerializerFactory.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Lists/DepthFirstTreeIterator.h"

std::unique_ptr<DepthFirstTreeIterator> SerializerFactory::createTreeIterator(FireSystemElement& root) const {
    return std::make_unique<DepthFirstTreeIterator>(&root);
}
