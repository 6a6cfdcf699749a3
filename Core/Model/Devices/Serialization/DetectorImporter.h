#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/Objects/VerifyIssue.h"

#include <array>
#include <memory>
#include <vector>

class BoolParam;
class FireSystemElement;
class UnitsConverter;
class UnitsFormatter;
class XMLNode;

// Turns one detector of a pipe-network design project (a "detectorinstallation" element of
// the project's XML) into a configured device element: creates the device of the model's
// type, copies its name and settings, derives the smoke alarm thresholds from the
// project's fire threshold, marks which sampling pipes are in use and collects the issues
// the user must review. Each detector model derives an importer that names its device type
// and makes its own settings.
//
// The project file is outside input: missing attributes are reported and read as empty or
// 0, unreadable numbers are passed over, and values a parameter refuses are listed rather
// than thrown.
class DetectorImporter {
public:
    // Threshold parameters of the device: alert, action, fire 1 and fire 2, each kept in
    // two parameters that take the same value.
    static constexpr int kAlertLevel = 522;
    static constexpr int kAlertLevelCopy = 523;
    static constexpr int kActionLevel = 524;
    static constexpr int kActionLevelCopy = 525;
    static constexpr int kFire1Level = 1015;
    static constexpr int kFire1LevelCopy = 1016;
    static constexpr int kFire2Level = 1017;
    static constexpr int kFire2LevelCopy = 1018;
    // Pipe 1 to pipe 4 in use.
    static constexpr int kFirstPipeInUse = 1608;
    static constexpr int kPipeCount = 4;
    // The issue, and its text, that asks the user to check the pipes of a detector with
    // fewer than four.
    static constexpr int kPipesIssueId = 5500;

    // installation: the "detectorinstallation" element, which must have a parent element;
    // the formatter's converter (if any) brings the project's values to standard units.
    DetectorImporter(const XMLNode* installation, const UnitsFormatter& formatter);
    virtual ~DetectorImporter();
    DetectorImporter(const DetectorImporter&) = delete;
    DetectorImporter& operator=(const DetectorImporter&) = delete;

    // The device of the model, set up from the project; null when it cannot be made. The
    // caller owns it; the issues refer to it.
    virtual std::unique_ptr<FireSystemElement> createElement();
    // The device type id of the model.
    virtual int getDeviceId() const = 0;
    // The type id of the model's standalone variant; 0 when it has none.
    virtual int getStandaloneDeviceId() const { return 0; }
    // The standalone variant, or null when the model has none.
    virtual std::unique_ptr<FireSystemElement> createStandalone();

    const std::vector<VerifyIssue>& getIssues() const { return m_issues; }
    // The parameters whose project value the device refused.
    const VParamKeyList& getParametersNotSet() const { return m_paramsNotSet; }
    const InternationalString& getName() const { return m_name; }
    const InternationalString& getAspiratorSpeed() const { return m_aspiratorSpeed; }
    double getFireThreshold() const { return m_fireThreshold; }
    int getPipeCount() const { return m_pipeCount; }
    // The project's setting of threshold type 1 to 4; 0 when it gives none.
    double getThresholdSetting(int type) const;

protected:
    // The model's own settings of the new element (getElement()).
    virtual void setupDevice() = 0;

    // The element being set up; valid while its owner keeps it.
    FireSystemElement* getElement() const { return m_pElem; }
    bool isInterface() const { return m_interface; }

    void addIssue(const VerifyIssue& issue) { m_issues.push_back(issue); }
    // Sets the parameter from its text; a value it refuses is listed, not thrown.
    void setParameter(int id, const InternationalString& text);
    // Clamps the value into the double parameter's limits and assigns it; nothing for a
    // parameter of another kind. element defaults to the importer's element.
    void setBoundedDoubleParameter(int id, double value, FireSystemElement* element = nullptr);
    double getAlertLevel() const;
    double getActionLevel() const;
    double getFire2Level() const;
    void setupSmokeThresholds();
    // Pipes 1 to the pipe count in use; a detector with all four pipes is left alone.
    void setPipesInUse();
    // Adds the pipes issue and sets pipe n in use when bit n - 1 of the mask is set.
    void setPipesInUseFromMask(unsigned mask);
    static int countPipes(const XMLNode* installation);
    void buildThresholdInformation(const XMLNode& installation);
    BoolParam* getBoolParameter(int id);

private:
    std::unique_ptr<FireSystemElement> createElementOfType(int typeId);
    // The value in standard units; unchanged without a converter.
    double toStandardUnits(double value) const;

    FireSystemElement* m_pElem = nullptr;
    const UnitsConverter* m_pConverter;
    int m_pipeCount = 0;
    InternationalString m_name;
    InternationalString m_aspiratorSpeed;
    double m_fireThreshold = 0.0;
    std::array<double, 4> m_thresholdSettings{};
    VParamKeyList m_paramsNotSet;
    bool m_interface = false;
    std::vector<VerifyIssue> m_issues;
};
