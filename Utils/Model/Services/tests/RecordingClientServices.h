#pragma once

#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"

#include <string>
#include <vector>

namespace services_test {

// A user who answers nothing and remembers every issue reported to them; as the only
// session, install it with DefaultClientServices::setSessions.
class RecordingClientServices : public NullClientServices, public SessionClientServicesSource {
public:
    using NullClientServices::reportIssue;
    void reportIssue(const char16_t* text, int kind, bool modal) override {
        m_reports.emplace_back(text);
        m_kinds.push_back(kind);
        m_modal.push_back(modal);
    }
    ClientServices* getDefaultSessionClientServices() override { return this; }
    std::vector<ClientServices*> getAllSessionClientServices() override { return {this}; }

    // The reports as UTF-8, for matchers.
    std::vector<std::string> reports() const {
        std::vector<std::string> texts;
        for (const auto& report : m_reports) {
            texts.push_back(report.toUtf8());
        }
        return texts;
    }

    std::vector<InternationalString> m_reports;
    std::vector<int> m_kinds;
    std::vector<bool> m_modal;
};

}  // namespace services_test
