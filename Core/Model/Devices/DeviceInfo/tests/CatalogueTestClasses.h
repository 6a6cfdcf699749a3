#pragma once

#include "Core/Model/Devices/DeviceInfo/ClassInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/PseudoTypeContributor.h"
#include "Core/Model/Devices/ParamObjs/DeviceClassInfo.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An element whose kind is decided by the class info it is made from.
class CatalogueTestElement : public FireSystemElement {
public:
    explicit CatalogueTestElement(const ElementClassInfo& info) : FireSystemElement(info) {}
    CatalogueTestElement(const CatalogueTestElement&) = default;
    std::unique_ptr<FireSystemElement> clone() const override {
        return std::make_unique<CatalogueTestElement>(*this);
    }
};

// A class of the catalogue with a name, an optional firmware range, one integer
// parameter (1001, the serial number) and containment rules set by the test.
template <class Base>
class CatalogueTestClassOf : public Base {
public:
    CatalogueTestClassOf(std::uint16_t id, const char16_t* name, VersionType first = VersionType(),
                         VersionType last = VersionType())
        : Base(InternationalString(name), id, first, last) {
        this->appendParameter(std::make_unique<IntegerParamInfo>(1001, 0, 0, 0, nullptr, 0, 0, 1000000));
    }

    const char16_t* getSerializationName() const override { return this->getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        return std::make_unique<CatalogueTestElement>(*this);
    }

    bool mayBeRoot() const override { return m_root; }
    bool mayBeMonitored() const override { return m_monitored; }
    std::vector<int> getOtherContainers() const override { return m_otherContainers; }
    const ElementClassInfo* getBaseClass() const override { return m_base; }

    CatalogueTestClassOf& root() {
        m_root = true;
        return *this;
    }
    CatalogueTestClassOf& in(int containerId, std::vector<int> others = {}) {
        this->setContainerType(containerId);
        m_otherContainers = std::move(others);
        return *this;
    }
    CatalogueTestClassOf& notMonitored() {
        m_monitored = false;
        return *this;
    }
    CatalogueTestClassOf& basedOn(const ElementClassInfo* base) {
        m_base = base;
        return *this;
    }

private:
    bool m_root = false;
    bool m_monitored = true;
    std::vector<int> m_otherContainers;
    const ElementClassInfo* m_base = nullptr;
};

using CatalogueTestClass = CatalogueTestClassOf<ElementClassInfo>;
using CatalogueTestDevice = CatalogueTestClassOf<DeviceClassInfo>;

// A family whose classes are made by a function, once per build.
class CatalogueTestFamily : public ClassInfoManager {
public:
    using Maker = std::function<void(ClassInfoList&)>;

    CatalogueTestFamily(const char16_t* name, int first, int last, Maker maker)
        : ClassInfoManager(name), m_first(first), m_last(last), m_maker(std::move(maker)) {}

    int getFirstTypeId() const override { return m_first; }
    int getLastTypeId() const override { return m_last; }
    void performRunTimeDeviceUpdates() override { ++runTimeUpdates; }
    void buildClassInfos(ClassInfoList& infos) override { m_maker(infos); }

    int runTimeUpdates = 0;

private:
    int m_first;
    int m_last;
    Maker m_maker;
};

// Makes a class of any type id in its range and counts how often it was asked.
class CatalogueTestContributor : public PseudoTypeContributor {
public:
    CatalogueTestContributor(int first, int last) : m_first(first), m_last(last) {}
    std::unique_ptr<ElementClassInfo> createPseudoType(int typeId, const VersionType*) const override {
        ++asked;
        if (typeId < m_first || typeId > m_last) {
            return nullptr;
        }
        return std::make_unique<CatalogueTestClass>(static_cast<std::uint16_t>(typeId), u"Pseudo");
    }

    mutable int asked = 0;

private:
    int m_first;
    int m_last;
};

inline VersionType version(unsigned major, unsigned minor, unsigned patch = 0) {
    return VersionType(major, minor, patch);
}
