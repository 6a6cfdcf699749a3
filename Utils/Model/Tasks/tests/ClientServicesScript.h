#pragma once

#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Users/UserSession.h"

#include <functional>
#include <string>
#include <vector>

// A user whose answers the test sets, who remembers what was asked, shown and closed, and
// in whose dialogs the test may act (as a user would while a question is shown).
class ClientServicesScript : public NullClientServices {
public:
    using NullClientServices::askQuestion;
    using NullClientServices::reportIssue;

    struct Shown {
        std::string text;
        int typeOrKind;
        int defaultOrModal;
        bool operator==(const Shown&) const = default;
    };

    int askQuestion(const char16_t* text, int type, int defaultAnswer) override {
        questions.push_back({InternationalString(text).toUtf8(), type, defaultAnswer});
        if (whileShown) {
            whileShown();
        }
        return answer;
    }
    void reportIssue(const char16_t* text, int kind, bool modal) override {
        issues.push_back({InternationalString(text).toUtf8(), kind, modal ? 1 : 0});
        if (whileShown) {
            whileShown();
        }
    }
    void cancelMessage(const char16_t* text) override { closed.push_back(InternationalString(text).toUtf8()); }

    int answer = Cancel;
    std::function<void()> whileShown;
    std::vector<Shown> questions;
    std::vector<Shown> issues;
    std::vector<std::string> closed;
};

// A session of that user, to give to a task with setUserSession.
struct ScriptedSession {
    ClientServicesScript user;
    AnonymousUserSession session{user};
};
