#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLTextWriter.h"
#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLWriter.h"

#include "Utils/Model/CoreUtils/BaseException.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kStatus = VParamInfo::attributeMask(VParamInfo::StatusType);

// A holder with a text, a status value, an array of channels (each a number and a nested
// object) and a parameter after the array; and a class whose only parameter is not saved.
struct Schemas {
    Schemas() {
        auto detail = std::make_unique<TestClassInfo>(12, u"Detail");
        detail->add(intInfo(1, 0, u"Level"));
        auto channel = std::make_unique<TestClassInfo>(9, u"Channel");
        channel->add(intInfo(1, 0, u"Number"));
        channel->appendParameter(std::move(detail));
        holder.appendParameter(std::make_unique<StringParamInfo>(1, u"Label", 0, u"La\"bel", false, false, 0, 80, nullptr));
        holder.add(intInfo(2, 0, u"Status", kStatus));
        holder.appendParameter(std::make_unique<ArrayParamInfo>(std::move(channel), 0, 0, 10));
        holder.add(intInfo(20, 0, u"After"));
        holder.setup();
        quiet.add(intInfo(1, 0, u"Hidden", kStatus));
        quiet.setup();
        wordy.add(intInfo(3, 7, u"AParameterNameLongerThanTheBlocksInWhichTheWriterKeepsItsStartTags"));
        wordy.setup();
    }
    TestClassInfo holder{7, u"Holder"};
    TestClassInfo quiet{5, u"Quiet"};
    TestClassInfo wordy{6, u"AClassNameLongerThanTheBlocksInWhichTheWriterKeepsItsStartTags&More"};
};

std::unique_ptr<ParamObject> makeHolder(const Schemas& schemas, const char16_t* label, int channels) {
    std::unique_ptr<ParamObject> object = schemas.holder.createParamObject();
    dynamic_cast<StringParam&>(*object->getEditableParam(1)).fromString(label);
    auto& array = dynamic_cast<ArrayParam&>(*object->getEditableParam(9));
    for (int i = 0; i < channels; ++i) {
        auto& element = dynamic_cast<ParamObject&>(*array.add());
        dynamic_cast<IntegerParam&>(*element.getEditableParam(1)).setValue(i - 1, true);
    }
    return object;
}

// The same document through the element tree and XMLWriter.
std::string writtenThroughNodes(const XMLNode& rootShell, const std::vector<const AbstractParam*>& topLevel,
                                bool header, bool indent) {
    XMLNode root(rootShell);  // a copy without children: the shells' children have none
    for (int index = 0; index < rootShell.getChildCount(); ++index) {
        root.addChildNode(std::make_unique<XMLNode>(*rootShell.getChildNodeAt(index)));
    }
    for (const AbstractParam* param : topLevel) {
        if (const auto* object = dynamic_cast<const ParamObject*>(param)) {
            root.addChildNode(ParamObjectXMLSerializer().serializeParamObject(*object));
        } else {
            root.addChildNode(ParamObjectXMLSerializer().serializeVParamOnly(dynamic_cast<const VParam&>(*param)));
        }
    }
    std::string text;
    XMLWriter::writeToString(&root, text, header, indent);
    return text;
}

std::string writtenAsText(const XMLNode& root, const std::vector<const AbstractParam*>& topLevel, bool header,
                          bool indent) {
    std::string text = "kept";
    ParamObjectXMLTextWriter::writeDocument(root, topLevel, text, header, indent);
    EXPECT_EQ(text.substr(0, 4), "kept") << "the text is appended";
    return text.substr(4);
}

TEST(ParamObjectXMLTextWriterTest, WritesTheSameBytesAsTheElementTree) {
    const Schemas schemas;
    const std::unique_ptr<ParamObject> awkward = makeHolder(schemas, u"A&B <\"C\"> 'd' \u00e9\u20ac \U0001F600 \x01", 3);
    const std::unique_ptr<ParamObject> plain = makeHolder(schemas, u"North", 0);
    const std::unique_ptr<ParamObject> quiet = schemas.quiet.createParamObject();
    const std::unique_ptr<ParamObject> wordy = schemas.wordy.createParamObject();
    IntegerParam single(IntegerParam::getUnassociatedIntegerParamInfo(), 42);

    XMLNode root(u"Root");
    root.setAttribute(u"serialisationVersion", u"1.00.00");
    root.setAttribute(u"a<b", u"x&y");
    XMLNode withChild(u"Root");
    withChild.addChildNode(std::make_unique<XMLNode>(u"Other")).setValue(u"t<e>xt");
    XMLNode withValue(u"Root");
    withValue.setValue(u"v");

    const std::vector<std::vector<const AbstractParam*>> documents = {
        {awkward.get(), plain.get(), quiet.get(), wordy.get(), &single}, {quiet.get()}, {}};
    for (const auto& [shellName, shell] : {std::pair{"attributes", &root}, std::pair{"a child", &withChild},
                                           std::pair{"a value", &withValue}}) {
        for (const auto& topLevel : documents) {
            for (const bool indent : {true, false}) {
                for (const bool header : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << "root with " << shellName << ", elements " << topLevel.size()
                                 << ", indent " << indent << ", header " << header);
                    EXPECT_EQ(writtenAsText(*shell, topLevel, header, indent),
                              writtenThroughNodes(*shell, topLevel, header, indent));
                }
            }
        }
    }
}

TEST(ParamObjectXMLTextWriterTest, ElementsAndValuesStandWhereTheElementTreePutsThem) {
    const Schemas schemas;
    const std::unique_ptr<ParamObject> object = makeHolder(schemas, u"N", 1);
    const std::unique_ptr<ParamObject> quiet = schemas.quiet.createParamObject();
    XMLNode root(u"Root");
    EXPECT_EQ(writtenAsText(root, {object.get(), quiet.get()}, false, true),
              "<Root>\n"
              "\t<paramObject id=\"7\" name=\"Holder\">\n"
              "\t\t<param id=\"1\" name=\"La&quot;bel\" value=\"N\"/>\n"
              "\t\t<paramObject id=\"9\" name=\"Channel\">\n"
              "\t\t\t<param id=\"1\" name=\"Number\" value=\"-1\"/>\n"
              "\t\t\t<paramObject id=\"12\" name=\"Detail\">\n"
              "\t\t\t\t<param id=\"1\" name=\"Level\" value=\"0\"/>\n"
              "\t\t\t</paramObject>\n"
              "\t\t</paramObject>\n"
              "\t\t<param id=\"20\" name=\"After\" value=\"0\"/>\n"
              "\t</paramObject>\n"
              "\t<paramObject id=\"5\" name=\"Quiet\"/>\n"
              "</Root>\n");
}

// A schema whose value texts cannot be made.
class FailingClassInfo : public TestClassInfo {
public:
    FailingClassInfo() : TestClassInfo(8, u"Failing") {
        add(intInfo(1, 0, u"Value"));
        setup();
    }
    InternationalString serializeParamAsString(const VParam&) const override { throw BaseException(u"no text"); }
};

TEST(ParamObjectXMLTextWriterTest, AFailedValueTextLeavesTheOutputAsItWas) {
    const Schemas schemas;
    const FailingClassInfo failing;
    const std::unique_ptr<ParamObject> good = makeHolder(schemas, u"North", 2);
    const std::unique_ptr<ParamObject> bad = failing.createParamObject();
    std::string text = "kept";
    EXPECT_THROW(ParamObjectXMLTextWriter::writeDocument(XMLNode(u"Root"), {good.get(), bad.get()}, text, true, true),
                 BaseException);
    EXPECT_EQ(text, "kept");
}

}  // namespace
