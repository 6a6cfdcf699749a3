// The visitors' fall-back chain, seen through parameter kinds built on the value layers.
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct IntegerOnly : VParamVisitor {
    void visitIntegerParam(IntegerParam&) override { seen.push_back("integer"); }
    void visitVParam(VParam&) override { seen.push_back("value"); }
    std::vector<std::string> seen;
};

struct DurationAndVersion : VParamVisitor {
    void visitDurationParam(BaseDurationParam&) override { seen.push_back("duration"); }
    void visitVersionParam(VersionParam&) override { seen.push_back("version"); }
    void visitVParam(VParam&) override { seen.push_back("value"); }
    std::vector<std::string> seen;
};

struct IntegerAndVersionInfos : VParamInfoVisitor {
    void visitIntegerVParamInfo(const IntegerParamInfo&) override { seen.push_back("integer"); }
    void visitVersionVParamInfo(const VersionParamInfo&) override { seen.push_back("version"); }
    void visitVParamInfo(const VParamInfo&) override { seen.push_back("value"); }
    std::vector<std::string> seen;
};

}  // namespace

TEST(VisitorChain, SpecificKindsFallBackToMoreGeneralOnes) {
    IPAddressParam address(IPAddressParam::getUnassociatedIPAddressParamInfo(), "10.0.0.1");
    TimeOfDayParam timeOfDay(TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(), 60);
    VersionAndBuildParam version(VersionAndBuildParam::getUnassociatedVersionParamInfo(), 1, 2, 3, 4);

    IntegerOnly integers;
    address.accept(integers);
    timeOfDay.accept(integers);
    version.accept(integers);
    EXPECT_EQ(integers.seen, (std::vector<std::string>{"integer", "integer", "value"}));

    DurationAndVersion durations;
    address.accept(durations);
    timeOfDay.accept(durations);
    version.accept(durations);
    EXPECT_EQ(durations.seen, (std::vector<std::string>{"value", "duration", "version"}));
}

TEST(VisitorChain, SpecificInfosFallBackToMoreGeneralOnes) {
    IntegerAndVersionInfos visitor;
    DurationParam::getUnassociatedDurationParamInfo().accept(visitor);
    VersionAndBuildParam::getUnassociatedVersionParamInfo().accept(visitor);
    IPAddressParam::getUnassociatedIPAddressParamInfo().accept(visitor);
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"integer", "version", "integer"}));
}
