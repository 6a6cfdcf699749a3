#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"

#include <string>
#include <typeinfo>

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

VersionAndBuildParamInfo::VersionAndBuildParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                                   const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VersionParamInfo("VersionAndBuildParamInfo", id, nameId, descriptionId, serializationName, isStatus,
                       isReadOnly) {}

VersionAndBuildParamInfo::VersionAndBuildParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                                   const char16_t* serializationName, std::uint32_t attributes)
    : VersionParamInfo("VersionAndBuildParamInfo", id, nameId, descriptionId, serializationName, attributes) {}

std::unique_ptr<VParamInfo> VersionAndBuildParamInfo::clone() const {
    return std::make_unique<VersionAndBuildParamInfo>(*this);
}

std::unique_ptr<CharValidator> VersionAndBuildParamInfo::createValidator() const {
    return std::make_unique<CharInStringValidator>(InternationalString(u"0123456789.-"));
}

void VersionAndBuildParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(static_cast<const VersionParamInfo&>(*this), &VParamInfoVisitor::visitVersionVParamInfo);
}

InternationalString VersionAndBuildParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"VersionAndBuild", [this](int m) { return VersionParamInfo::serializeToXML(m); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> VersionAndBuildParamInfo::createInitialParam() const {
    return std::make_unique<VersionAndBuildParam>(*this);
}

VersionAndBuildParam::VersionAndBuildParam(const VersionParamInfo& info) : VersionParam(info) {}

VersionAndBuildParam::VersionAndBuildParam(const VersionParamInfo& info, const VersionType& version,
                                           std::uint32_t build)
    : VersionParam(info, version), m_build(build) {}

VersionAndBuildParam::VersionAndBuildParam(const VersionParamInfo& info, unsigned int major, unsigned int minor,
                                           unsigned int revision, std::uint32_t build)
    : VersionParam(info, major, minor, revision), m_build(build) {}

VersionAndBuildParam& VersionAndBuildParam::operator=(const VersionAndBuildParam& other) {
    if (this != &other) {
        m_build = other.m_build;
        VersionParam::operator=(other);
    }
    return *this;
}

void VersionAndBuildParam::setBuild(std::uint32_t build, bool notify) {
    if (build == m_build) {
        return;
    }
    m_build = build;
    if (notify) {
        notifyListenersOfChange();
    }
}

bool VersionAndBuildParam::operator==(const VParam& other) const {
    const auto* rhs = sameKindCast<VersionAndBuildParam>(*this, other);
    return rhs != nullptr && *this == *rhs;
}

bool VersionAndBuildParam::operator==(const VersionAndBuildParam& other) const {
    return getVersion() == other.getVersion() && m_build == other.m_build;
}

bool VersionAndBuildParam::operator<(const VParam& other) const {
    return *this < sameKindCastRef<VersionAndBuildParam>(*this, other);
}

bool VersionAndBuildParam::operator<(const VersionAndBuildParam& other) const {
    if (getVersion() == other.getVersion()) {
        return m_build < other.m_build;
    }
    return getVersion() < other.getVersion();
}

bool VersionAndBuildParam::assign(const VParam& source, bool notify) {
    bool changed = VersionParam::assign(source, false);
    const auto* rhs = sameKindCast<VersionAndBuildParam>(*this, source);
    if (rhs != nullptr && rhs->m_build != m_build) {
        m_build = rhs->m_build;
        changed = true;
    }
    if (changed && notify) {
        notifyListenersOfChange();
    }
    return changed;
}

InternationalString VersionAndBuildParam::toString() const {
    if (isEmpty()) {
        return {};
    }
    InternationalString text = VersionParam::toString();
    if (m_build != 0) {
        text += u"-" + InternationalString::fromAscii(std::to_string(m_build));
    }
    return text;
}

bool VersionAndBuildParam::fromString(const char16_t* text) {
    const InternationalString given(text);
    const std::size_t dash = given.find(u'-');
    // The build is read first, so a bad build text leaves the whole value unchanged.
    const std::uint32_t build =
        dash == InternationalString::npos ? 0 : UnsignedIntegerParam::unsignedIntFromString(given.substr(dash + 1).c_str());
    const std::uint32_t oldBuild = m_build;
    m_build = 0;
    const bool versionChanged = VersionParam::fromString(given.substr(0, dash).c_str());
    m_build = build;
    // A change of the build alone is still a change of the value: listeners hear of it
    // and the result says so, and re-reading the text already held reports none.
    if (!versionChanged && build != oldBuild) {
        notifyListenersOfChange();
    }
    return versionChanged || build != oldBuild;
}

std::unique_ptr<VParam> VersionAndBuildParam::clone() const { return std::make_unique<VersionAndBuildParam>(*this); }

bool VersionAndBuildParam::clear() {
    if (isEmpty()) {
        return false;
    }
    m_build = 0;
    if (!VersionParam::clear()) {
        notifyListenersOfChange();
    }
    return true;
}

void VersionAndBuildParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitVersionAndBuildParam);
}

const VersionAndBuildParamInfo& VersionAndBuildParam::getUnassociatedVersionParamInfo() {
    static const VersionAndBuildParamInfo s_unassociatedVersionAndBuildParamInfo(14, 0, 0, nullptr, false, false);
    return s_unassociatedVersionAndBuildParamInfo;
}
