#include "Utils/Model/Tasks/BatchIssueHandler.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class BatchIssueHandlerTest : public ::testing::Test {
protected:
    using Lines = std::vector<std::pair<int, std::string>>;

    static Lines linesOf(const BatchIssueHandler& handler) {
        Lines lines;
        for (const auto& [severity, text] : handler.getIssues()) {
            lines.emplace_back(severity, text.toUtf8());
        }
        return lines;
    }

    ScopedStringTable strings{std::make_shared<MapStringTable>(
        MapStringTable{{208, InternationalString(u"Device")}, {598, InternationalString(u"Reason: ")}})};
};

TEST_F(BatchIssueHandlerTest, ContextTakesAColumnOfFortyThenTheReasonFollows) {
    BatchIssueHandler handler;
    handler.reportIssue(0, u"x", u"Dev1", false);
    handler.reportIssue(0, u"y", nullptr, true);
    EXPECT_EQ(linesOf(handler), (Lines{{0, "Device: Dev1" + std::string(36, ' ') + "\tReason: x"}, {0, "Reason: y"}}));
}

TEST_F(BatchIssueHandlerTest, EmptyOrMissingTextsAddNothingToTheLine) {
    const std::string longContext(45, 'c');
    BatchIssueHandler handler;
    handler.reportIssue(1, nullptr, nullptr, false);
    handler.reportIssue(1, u"", u"", false);
    handler.reportIssue(1, nullptr, InternationalString::fromUtf8(longContext).c_str(), false);
    EXPECT_EQ(linesOf(handler), (Lines{{1, ""}, {1, ""}, {1, "Device: " + longContext + "\t"}}))
        << "a context of 40 or more characters gets no padding";
}

TEST_F(BatchIssueHandlerTest, IssuesComeBySeverityThenInReportOrderAndCopiesKeepThem) {
    BatchIssueHandler handler;
    handler.reportIssue(2, u"info", nullptr, false);
    handler.reportIssue(0, u"first error", nullptr, false);
    handler.reportIssue(1, u"warning", nullptr, false);
    handler.reportIssue(0, u"second error", nullptr, false);
    const Lines expected = {
        {0, "Reason: first error"}, {0, "Reason: second error"}, {1, "Reason: warning"}, {2, "Reason: info"}};
    EXPECT_EQ(linesOf(handler), expected);

    BatchIssueHandler copy(handler);
    copy.reportIssue(0, u"only in the copy", nullptr, false);
    EXPECT_EQ(linesOf(handler), expected);
    const BatchIssueHandler moved(std::move(copy));
    EXPECT_EQ(linesOf(moved).size(), 5u);
}

}  // namespace
