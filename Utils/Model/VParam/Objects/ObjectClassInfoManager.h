#pragma once

#include <map>

class ObjectClassInfo;

// A register of class schemas by class id. A concrete manager creates its schemas in
// createClassInfos and registers them with addObject; the schemas are not owned by the
// register and must outlive it.
class ObjectClassInfoManager {
public:
    using ObjectMap = std::map<int, ObjectClassInfo*>;

    virtual ~ObjectClassInfoManager();
    ObjectClassInfoManager(const ObjectClassInfoManager&) = delete;
    ObjectClassInfoManager& operator=(const ObjectClassInfoManager&) = delete;

    // Sets up every registered schema, in ascending class id.
    virtual void setup();
    virtual int getFirstClassId() const = 0;
    virtual int getLastClassId() const = 0;
    virtual void createClassInfos() = 0;

    // The schema registered under the id, or null.
    ObjectClassInfo* getClassInfo(int id) const;
    const ObjectMap& getObjectMap() const { return m_objects; }

protected:
    ObjectClassInfoManager() = default;
    // A second schema for one id is reported and replaces the first.
    void addObject(ObjectClassInfo& classInfo);
    void addObject(int id, ObjectClassInfo& classInfo);

private:
    ObjectMap m_objects;
};
