#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/XML/XMLFileWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr std::uint32_t kStatus = VParamInfo::attributeMask(VParamInfo::StatusType);

// The schemas of the worked example: Sample (7) with Label, Enabled, Gain, a status
// parameter and an array of Channel (9) objects, each with Number (1).
struct SampleSchemas {
    explicit SampleSchemas(int maxChannels = 10) {
        auto channelInfo = std::make_unique<TestClassInfo>(9, u"Channel");
        channelInfo->add(intInfo(1, 0, u"Number"));
        channel = channelInfo.get();
        sample.appendParameter(std::make_unique<ArrayParamInfo>(std::move(channelInfo), 0, 0, maxChannels));
        sample.appendParameter(std::make_unique<StringParamInfo>(1, u"Label", 0, u"Label", false, false, 0, 40, nullptr));
        sample.add(boolInfo(2, false, u"Enabled"));
        sample.appendParameter(
            std::make_unique<DoubleParamInfo>(3, 0.0, 0, 0, u"Gain", false, false, -1.0e9, 1.0e9));
        sample.add(intInfo(4, 0, u"Status", kStatus));
        sample.setup();
    }
    TestClassInfo sample{7, u"Sample"};
    TestClassInfo* channel = nullptr;
};

std::unique_ptr<ParamObject> makeExampleObject(const SampleSchemas& schemas) {
    std::unique_ptr<ParamObject> object = schemas.sample.createParamObject();
    dynamic_cast<StringParam&>(*object->getEditableParam(1)).fromString(u"North");
    dynamic_cast<BoolParam&>(*object->getEditableParam(2)).setValue(true, true);
    dynamic_cast<DoubleParam&>(*object->getEditableParam(3)).setValue(0.5, true);
    auto& channels = dynamic_cast<ArrayParam&>(*object->getEditableParam(9));
    for (int number = 1; number <= 2; ++number) {
        auto& element = dynamic_cast<ParamObject&>(*channels.add());
        dynamic_cast<IntegerParam&>(*element.getEditableParam(1)).setValue(number, true);
    }
    return object;
}

std::string writeDocument(std::unique_ptr<XMLNode> element) {
    XMLFileBuilder builder(u"unused.xml", u"Root", VersionType(1, 0, 0));
    builder.addNode(std::move(element));
    std::ostringstream out;
    builder.close(out);
    return out.str();
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

const char* const kExample =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<Root serialisationVersion=\"1.00.00\">\n"
    "\t<paramObject id=\"7\" name=\"Sample\">\n"
    "\t\t<param id=\"1\" name=\"Label\" value=\"North\"/>\n"
    "\t\t<param id=\"2\" name=\"Enabled\" value=\"On\"/>\n"
    "\t\t<param id=\"3\" name=\"Gain\" value=\"0.5\"/>\n"
    "\t\t<paramObject id=\"9\" name=\"Channel\">\n"
    "\t\t\t<param id=\"1\" name=\"Number\" value=\"1\"/>\n"
    "\t\t</paramObject>\n"
    "\t\t<paramObject id=\"9\" name=\"Channel\">\n"
    "\t\t\t<param id=\"1\" name=\"Number\" value=\"2\"/>\n"
    "\t\t</paramObject>\n"
    "\t</paramObject>\n"
    "</Root>\n";

// Reads the document for the Sample schema and hands back the single object read.
std::unique_ptr<AbstractParam> readSingle(const SampleSchemas& schemas, const std::string& document) {
    XMLFileWalker walker(bytesOf(document));
    ParamObjectXMLDeserializer reader({&schemas.sample});
    walker.walk(reader);
    std::vector<std::unique_ptr<AbstractParam>> objects = reader.takeObjects(schemas.sample);
    return objects.size() == 1 ? std::move(objects[0]) : nullptr;
}

TEST(ParamObjectXMLTest, WritesTheWorkedExampleByteForByte) {
    SampleSchemas schemas;
    const std::unique_ptr<ParamObject> object = makeExampleObject(schemas);
    EXPECT_EQ(writeDocument(ParamObjectXMLSerializer().serializeParamObject(*object)), kExample);
}

TEST(ParamObjectXMLTest, ReadsTheWorkedExampleBack) {
    SampleSchemas schemas;
    const std::unique_ptr<ParamObject> expected = makeExampleObject(schemas);
    const std::unique_ptr<AbstractParam> read = readSingle(schemas, kExample);
    ASSERT_NE(read, nullptr);
    const auto& object = dynamic_cast<const ParamObject&>(*read);
    EXPECT_EQ(dynamic_cast<const ArrayParam&>(*object.getParam(9)).getSize(), 2);
    EXPECT_TRUE(object == *expected);
    EXPECT_TRUE(object.getDifferences(*expected).empty());
}

TEST(ParamObjectXMLTest, AnObjectWithNothingToSaveIsAnEmptyElement) {
    TestClassInfo schema(5, u"Quiet");
    schema.add(intInfo(1, 0, u"Status", kStatus));
    TestObject object(schema);
    EXPECT_THAT(writeDocument(ParamObjectXMLSerializer().serializeParamObject(object)),
                ::testing::HasSubstr("\t<paramObject id=\"5\" name=\"Quiet\"/>\n"));
}

TEST(ParamObjectXMLTest, EscapedTextsReadBackUnchanged) {
    SampleSchemas schemas;
    std::unique_ptr<ParamObject> object = schemas.sample.createParamObject();
    const InternationalString awkward = u"A&B <\"C\"> 'd' \u00e9\u20ac";
    dynamic_cast<StringParam&>(*object->getEditableParam(1)).fromString(awkward.c_str());
    const std::string document = writeDocument(ParamObjectXMLSerializer().serializeParamObject(*object));
    for (char c : document) {
        ASSERT_LT(static_cast<unsigned char>(c), 128u) << "the file is pure ASCII";
    }
    const std::unique_ptr<AbstractParam> read = readSingle(schemas, document);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dynamic_cast<const StringParam&>(*read->getParam(1)).getValue(), awkward);
}

TEST(ParamObjectXMLTest, UnknownChildrenAreSkippedAndOutOfRangeValuesLogged) {
    SampleSchemas schemas;
    ScopedLogCapture log(VLogger::getLogger(u"ParamObject"), VLogger::Trace);
    const std::string document =
        "<Root serialisationVersion=\"1.00.00\"><paramObject name=\"Sample\">"
        "<param name=\"Elsewhere\" value=\"1\"/><param value=\"2\"/>"
        "<param name=\"Gain\" value=\"5e12\"/><param name=\"Enabled\" value=\"oN\"/>"
        "</paramObject><other name=\"Sample\"/></Root>";
    const std::unique_ptr<AbstractParam> read = readSingle(schemas, document);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(dynamic_cast<const BoolParam&>(*read->getParam(2)).getValue());
    EXPECT_EQ(dynamic_cast<const DoubleParam&>(*read->getParam(3)).getValue(), 0.0);
    const std::vector<InternationalString> messages = log.getMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 37), u"Parameter Gain is out of range. msg: ");
}

TEST(ParamObjectXMLTest, ArraysStopGrowingAtTheirMaximum) {
    SampleSchemas schemas(3);
    std::string document = "<Root serialisationVersion=\"1.00.00\"><paramObject name=\"Sample\">";
    for (int i = 0; i < 5; ++i) {
        document += "<paramObject name=\"Channel\"><param name=\"Number\" value=\"" + std::to_string(i) + "\"/></paramObject>";
    }
    document += "</paramObject></Root>";
    ScopedLogCapture log(VLogger::getLogger(u"ParamObject"), VLogger::Trace);
    AssertionCapture asserts;
    const std::unique_ptr<AbstractParam> read = readSingle(schemas, document);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dynamic_cast<const ArrayParam&>(*read->getParam(9)).getSize(), 3);
    EXPECT_EQ(log.getMessages().size(), 2u);
    EXPECT_EQ(asserts.count(), 0u);
}

TEST(ParamObjectXMLTest, TopLevelParametersUseTheirOwnTextAndKeepTheirValueWhenOutOfRange) {
    auto level = intInfo(12, 4, u"Level", 0, 0, 10);
    const std::unique_ptr<VParam> param = level->createParam();
    param->fromString(u"7");
    const std::unique_ptr<XMLNode> element = ParamObjectXMLSerializer().serializeVParamOnly(*param);
    EXPECT_EQ(InternationalString(element->getAttribute(u"value")), u"7");

    XMLNode root(u"Root");
    root.addChildNode(std::make_unique<XMLNode>(u"param", XMLNode::AttributePairs{{u"name", u"Level"}, {u"value", u"70"}}));
    ScopedLogCapture log(VLogger::getLogger(u"ParamObject"), VLogger::Trace);
    ParamObjectXMLDeserializer reader({level.get()});
    XMLFileWalker::walkNode(root, reader);
    const std::vector<AbstractParam*> read = reader.getObjects(*level);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(dynamic_cast<const IntegerParam&>(*read[0]).getValue(), 4);
    EXPECT_EQ(log.getMessages().size(), 1u);
}

TEST(ParamObjectXMLTest, ArrayElementsStandBetweenTheParametersAroundThem) {
    TestClassInfo holder(5, u"Holder");
    auto channelInfo = std::make_unique<TestClassInfo>(9, u"Channel");
    channelInfo->add(intInfo(1, 0, u"Number"));
    holder.appendParameter(std::make_unique<ArrayParamInfo>(std::move(channelInfo), 0, 0, 5));
    holder.add(intInfo(3, 30, u"Before"));
    holder.add(intInfo(12, 120, u"After"));
    holder.setup();
    TestObject empty(holder);
    EXPECT_EQ(writeDocument(ParamObjectXMLSerializer().serializeParamObject(empty)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
              "<Root serialisationVersion=\"1.00.00\">\n"
              "\t<paramObject id=\"5\" name=\"Holder\">\n"
              "\t\t<param id=\"3\" name=\"Before\" value=\"30\"/>\n"
              "\t\t<param id=\"12\" name=\"After\" value=\"120\"/>\n"
              "\t</paramObject>\n"
              "</Root>\n");
    TestObject full(holder);
    dynamic_cast<ArrayParam&>(*full.getEditableParam(9)).add();
    EXPECT_THAT(writeDocument(ParamObjectXMLSerializer().serializeParamObject(full)),
                ::testing::HasSubstr("value=\"30\"/>\n\t\t<paramObject id=\"9\" name=\"Channel\">\n"
                                     "\t\t\t<param id=\"1\" name=\"Number\" value=\"0\"/>\n"
                                     "\t\t</paramObject>\n\t\t<param id=\"12\""));
}

TEST(ParamObjectXMLTest, DatesAndMissingValuesAtTopLevel) {
    TestClassInfo schema(5, u"Day");
    schema.appendParameter(std::make_unique<DateOnlyParamInfo>(1, 0, 0, u"Date", false, false, true, false));
    schema.setup();
    TestObject object(schema);
    dynamic_cast<DateOnlyParam&>(*object.getEditableParam(1)).setDate(DateOnlyType(29, 2, 2028), true);
    const std::string document = writeDocument(ParamObjectXMLSerializer().serializeParamObject(object));
    XMLFileWalker walker(bytesOf(document));
    ParamObjectXMLDeserializer reader({&schema});
    walker.walk(reader);
    const std::vector<ParamObject*> read = reader.getParamObjects(schema);
    ASSERT_EQ(read.size(), 1u);
    const DateOnlyType date = dynamic_cast<const DateOnlyParam&>(*read[0]->getParam(1)).getDate();
    EXPECT_EQ(date.getDay(), 29);
    EXPECT_EQ(date.getMonth(), 2);
    EXPECT_EQ(date.getYear(), 2028);

    auto level = intInfo(12, 4, u"Level");
    XMLNode root(u"Root");
    root.addChildNode(std::make_unique<XMLNode>(u"param", XMLNode::AttributePairs{{u"name", u"Level"}}));
    ParamObjectXMLDeserializer topLevel({level.get()});
    XMLFileWalker::walkNode(root, topLevel);
    EXPECT_EQ(topLevel.getObjects(*level).size(), 1u);
}

TEST(ParamObjectXMLTest, TimesBeyond2038RoundTripWithAllTheirBits) {
    TestClassInfo schema(5, u"Clock");
    schema.appendParameter(std::make_unique<TimeParamInfo>(1, TimeType(), 0, 0, u"When", false, false));
    schema.setup();
    TestObject object(schema);
    const std::int64_t after2038 = std::int64_t{5000000000};
    dynamic_cast<TimeParam&>(*object.getEditableParam(1)).setTime(TimeType(after2038, 0));
    const std::string document = writeDocument(ParamObjectXMLSerializer().serializeParamObject(object));
    EXPECT_THAT(document, ::testing::HasSubstr("value=\"5000000000\""));
    XMLFileWalker walker(bytesOf(document));
    ParamObjectXMLDeserializer reader({&schema});
    walker.walk(reader);
    const std::vector<ParamObject*> read = reader.getParamObjects(schema);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TimeParam&>(*read[0]->getParam(1)).getTime().getSeconds(), after2038);
}

}  // namespace
