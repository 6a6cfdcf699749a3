#include "Core/Model/Devices/Serialization/DetectorImporter.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Lists/DepthFirstTreeIterator.h"
#include "Utils/Model/Units/UnitsConverter.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/XML/XMLNode.h"

#include <algorithm>

namespace {

constexpr const char16_t* kInstallation = u"detectorinstallation";
constexpr const char16_t* kPipe = u"pipe";
constexpr const char16_t* kThreshold = u"threshold";

// An attribute that must be there: a missing one is reported and reads as empty.
InternationalString requiredAttribute(const XMLNode& node, const char16_t* name) {
    const char16_t* value = node.getAttribute(name);
    if (value == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::DetectorImporter", __LINE__, "nextAttr != NULL");
        return {};
    }
    return value;
}

bool startsWith(const char16_t* text, char16_t first) {
    return text != nullptr && text[0] == first;
}

// A number of the project; text that is no number reads as 0, the value of a setting the
// project does not give.
double parseDouble(const char16_t* text) {
    try {
        return DoubleParam::doubleFromString(text);
    } catch (const BaseException&) {
        return 0.0;
    }
}

}  // namespace

DetectorImporter::DetectorImporter(const XMLNode* installation, const UnitsFormatter& formatter)
    : m_pConverter(formatter.getConverter()) {
    if (installation == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::DetectorImporter", __LINE__, "pNode != NULL");
        return;
    }
    if (installation->getNameStr() != kInstallation) {
        VAssertDoAssertion(u"DetectorImporter::DetectorImporter", __LINE__,
                           "pNode->getNameStr() == _T(\"detectorinstallation\")");
    }
    const auto* parent = dynamic_cast<const XMLNode*>(installation->getParent());
    if (parent == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::DetectorImporter", __LINE__, "parent != NULL");
    }
    m_pipeCount = countPipes(installation);
    m_interface = parent != nullptr && startsWith(parent->getAttribute(u"interface"), u'0');
    m_name = requiredAttribute(*installation, u"name");
    if (const char16_t* speed = installation->getAttribute(u"aspiratorspeed")) {
        m_aspiratorSpeed = speed;
    }
    const InternationalString fireThreshold = requiredAttribute(*installation, u"firethreshold");
    if (!fireThreshold.empty()) {
        m_fireThreshold = toStandardUnits(parseDouble(fireThreshold.c_str()));
    }
    if (m_pConverter != nullptr) {
        buildThresholdInformation(*installation);
    }
}

DetectorImporter::~DetectorImporter() = default;

double DetectorImporter::toStandardUnits(double value) const {
    return m_pConverter != nullptr ? m_pConverter->toStandardUnits(value) : value;
}

double DetectorImporter::getThresholdSetting(int type) const {
    return type >= 1 && type <= 4 ? m_thresholdSettings[static_cast<std::size_t>(type - 1)] : 0.0;
}

int DetectorImporter::countPipes(const XMLNode* installation) {
    if (installation == nullptr) {
        return 0;
    }
    int pipes = 0;
    for (int index = 0; index < installation->getChildCount(); ++index) {
        const XMLNode* child = installation->getChildNodeAt(index);
        if (child == nullptr) {
            VAssertDoAssertion(u"DetectorImporter::countPipes", __LINE__, "child != NULL");
            continue;
        }
        if (child->getNameStr() == kPipe) {
            ++pipes;
        }
    }
    return pipes;
}

// Thresholds the project shows (or all of them on an interface) give the settings of their
// type; a later one of a type overrides an earlier one, and types beyond 4 mean nothing here.
void DetectorImporter::buildThresholdInformation(const XMLNode& installation) {
    DepthFirstTreeIterator nodes(const_cast<XMLNode*>(&installation));
    nodes.getNext();  // the installation itself
    while (nodes.hasMore()) {
        const auto* node = dynamic_cast<const XMLNode*>(nodes.getNext());
        if (node == nullptr || node->getNameStr() != kThreshold) {
            continue;
        }
        const char16_t* typeText = node->getAttribute(u"type");
        if (typeText == nullptr ||
            !(m_interface || startsWith(node->getAttribute(u"sensitivity.displaythreshold"), u'1'))) {
            continue;
        }
        int type = 0;
        try {
            type = IntegerParam::intFromString(typeText);
        } catch (const BaseException&) {
            continue;
        }
        if (type < 1 || type > 4) {
            continue;
        }
        m_thresholdSettings[static_cast<std::size_t>(type - 1)] =
            toStandardUnits(parseDouble(node->getAttribute(u"sensitivity.detectorthresholdsetting")));
    }
}

std::unique_ptr<FireSystemElement> DetectorImporter::createElement() {
    return createElementOfType(getDeviceId());
}

std::unique_ptr<FireSystemElement> DetectorImporter::createStandalone() {
    return createElementOfType(getStandaloneDeviceId());
}

std::unique_ptr<FireSystemElement> DetectorImporter::createElementOfType(int typeId) {
    if (typeId == 0) {
        return nullptr;
    }
    std::unique_ptr<FireSystemElement> element = DeviceInfoManager::getReference().createDevice(typeId);
    m_pElem = element.get();
    if (m_pElem == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::createElementOfType", __LINE__, "m_pElem != NULL");
        return nullptr;
    }
    setupDevice();
    return element;
}

void DetectorImporter::setParameter(int id, const InternationalString& text) {
    if (m_pElem == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::setParameter", __LINE__, "m_pElem != NULL");
        return;
    }
    auto* param = dynamic_cast<VParam*>(m_pElem->getEditableParam(static_cast<std::uint16_t>(id)));
    if (param == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::setParameter", __LINE__, "param != NULL");
        return;
    }
    try {
        param->fromString(text.c_str());
    } catch (const BaseException&) {
        m_paramsNotSet.push_back(VParamKey(static_cast<std::uint16_t>(id)));
    }
}

void DetectorImporter::setBoundedDoubleParameter(int id, double value, FireSystemElement* element) {
    FireSystemElement* target = element != nullptr ? element : m_pElem;
    if (target == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::setBoundedDoubleParameter", __LINE__, "potherElm != NULL");
        return;
    }
    auto* param = dynamic_cast<DoubleParam*>(target->getEditableParam(static_cast<std::uint16_t>(id)));
    if (param == nullptr) {
        return;
    }
    *param = std::clamp(value, param->getMin(), param->getMax());
}

double DetectorImporter::getAlertLevel() const {
    return m_thresholdSettings[0] != 0.0 ? m_thresholdSettings[0] : m_fireThreshold * 0.4;
}

// Half way between the alert level the device now holds and the fire threshold.
double DetectorImporter::getActionLevel() const {
    const auto* alertLevel =
        m_pElem != nullptr ? dynamic_cast<const DoubleParam*>(m_pElem->getParam(kAlertLevel)) : nullptr;
    if (alertLevel == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::getActionLevel", __LINE__, "alertLevel != NULL");
        return m_fireThreshold / 2.0;
    }
    return (alertLevel->getValueOrDefault(0.0) + m_fireThreshold) / 2.0;
}

double DetectorImporter::getFire2Level() const {
    return m_thresholdSettings[3] != 0.0 ? m_thresholdSettings[3] : m_fireThreshold * 5.0;
}

void DetectorImporter::setupSmokeThresholds() {
    const double alert = getAlertLevel();
    setBoundedDoubleParameter(kAlertLevel, alert);
    setBoundedDoubleParameter(kAlertLevelCopy, alert);
    // The action level derives from the alert level as stored, after clamping.
    const double action = m_thresholdSettings[1] != 0.0 ? m_thresholdSettings[1] : getActionLevel();
    setBoundedDoubleParameter(kActionLevel, action);
    setBoundedDoubleParameter(kActionLevelCopy, action);
    setBoundedDoubleParameter(kFire1Level, m_fireThreshold);
    setBoundedDoubleParameter(kFire1LevelCopy, m_fireThreshold);
    const double fire2 = getFire2Level();
    setBoundedDoubleParameter(kFire2Level, fire2);
    setBoundedDoubleParameter(kFire2LevelCopy, fire2);
}

void DetectorImporter::setPipesInUse() {
    if (m_pipeCount == kPipeCount) {
        return;
    }
    // A project may list more pipes than a detector has: every pipe is then in use.
    const int pipes = std::clamp(m_pipeCount, 0, kPipeCount);
    setPipesInUseFromMask((1U << pipes) - 1U);
}

void DetectorImporter::setPipesInUseFromMask(unsigned mask) {
    if (m_pElem == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::setPipesInUseFromMask", __LINE__, "m_pElem != NULL");
        return;
    }
    const InternationalString format = loadStringFromResourceId(kPipesIssueId);
    InternationalString message;
    const auto args = makeFormatArgs(m_pipeCount);
    if (!formatInserts(format, args, message)) {
        message = format;
    }
    addIssue(VerifyIssue(VerifyIssue::Information, kPipesIssueId, *m_pElem, message.c_str()));
    for (int pipe = 0; pipe < kPipeCount; ++pipe) {
        BoolParam* inUse = getBoolParameter(kFirstPipeInUse + pipe);
        if (inUse != nullptr) {
            *inUse = (mask & (1U << pipe)) != 0;
        }
    }
}

BoolParam* DetectorImporter::getBoolParameter(int id) {
    AbstractParam* param =
        m_pElem != nullptr ? m_pElem->getEditableParam(static_cast<std::uint16_t>(id)) : nullptr;
    if (param == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::getBoolParameter", __LINE__, "param != NULL");
        return nullptr;
    }
    auto* item = dynamic_cast<BoolParam*>(param);
    if (item == nullptr) {
        VAssertDoAssertion(u"DetectorImporter::getBoolParameter", __LINE__, "item != NULL");
    }
    return item;
}
