#include "Utils/Model/VParam/Objects/ObjectClassInfoManager.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/Base/VAssert.h"

ObjectClassInfoManager::~ObjectClassInfoManager() = default;

void ObjectClassInfoManager::setup() {
    for (auto& [id, classInfo] : m_objects) {
        classInfo->setup();
    }
}

ObjectClassInfo* ObjectClassInfoManager::getClassInfo(int id) const {
    const auto it = m_objects.find(id);
    return it != m_objects.end() ? it->second : nullptr;
}

void ObjectClassInfoManager::addObject(ObjectClassInfo& classInfo) { addObject(classInfo.getId(), classInfo); }

void ObjectClassInfoManager::addObject(int id, ObjectClassInfo& classInfo) {
    if (getClassInfo(id) != nullptr) {
        VAssertDoAssertion(u"ObjectClassInfoManager::addObject", __LINE__, "getClassInfo(id) == NULL");
    }
    m_objects[id] = &classInfo;
}
