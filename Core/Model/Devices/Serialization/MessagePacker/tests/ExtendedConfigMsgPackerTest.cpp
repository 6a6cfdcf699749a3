#include "Core/Model/Devices/Serialization/MessagePacker/BadParamsException.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

using namespace event_records;

namespace {

class ExtendedConfigFixture : public ::testing::Test {
protected:
    TestElementClassInfo m_detectorClass{kDetectorType};
    std::unique_ptr<FireSystemElement> m_detector = m_detectorClass.createElement();
    std::unique_ptr<ExtendedConfigMsgPacker> m_packer = makeDetectorConfigPacker();

    IntegerParam& sensitivity() { return dynamic_cast<IntegerParam&>(*m_detector->getEditableParam(kSensitivityId)); }

    void receive(const StreamBytes& bytes) {
        RecvStream stream(bytes);
        m_packer->receiveAndExtract(stream, *m_detector);
    }

    StreamBytes build() {
        VParamKey key(kSensitivityId);
        SendStream out;
        m_packer->buildAndSendParameter(0, out, &sensitivity(), key, false, *m_detector);
        StreamBytes bytes;
        out.flushTo(bytes);
        return bytes;
    }
};

}  // namespace

TEST_F(ExtendedConfigFixture, AParameterGoesOutAsItsNumberAndValueAndReadsBack) {
    sensitivity() = 200;
    const StreamBytes bytes = build();
    EXPECT_EQ(bytes, (StreamBytes{kSensitivityNumber, 200}));
    sensitivity() = 0;
    receive(bytes);
    EXPECT_EQ(sensitivity().getValue(), 200);
}

TEST_F(ExtendedConfigFixture, AValueItsFieldCannotHoldIsRefusedAndNothingGoesOut) {
    sensitivity() = 300;
    VParamKey key(kSensitivityId);
    SendStream out;
    EXPECT_THROW(m_packer->buildAndSendParameter(0, out, &sensitivity(), key, false, *m_detector),
                 BadParamsException);
    EXPECT_EQ(out.getSize(), 0);
}

TEST_F(ExtendedConfigFixture, ANumberTheTableLacksIsAcceptedAndChangesNothing) {
    sensitivity() = 9;
    receive({kSensitivityNumber + 1, 44});
    EXPECT_EQ(sensitivity().getValue(), 9);
}

TEST_F(ExtendedConfigFixture, AnEmptyOrShortPacketIsNotReadWhole) {
    sensitivity() = 9;
    EXPECT_THROW(receive({}), RecvStreamException);
    EXPECT_THROW(receive({kSensitivityNumber}), RecvStreamException);
    EXPECT_EQ(sensitivity().getValue(), 9);
}

TEST_F(ExtendedConfigFixture, TheFirstTableOfADeviceTypeStays) {
    static constexpr std::array<ExtendedCfgParameterElement, 1> later{{
        {kSensitivityId, kSensitivityNumber + 1, u"WORD", u"UINT16", 0},
    }};
    m_packer->addCfgParameterIdMap(kDetectorType, later);
    sensitivity() = 12;
    EXPECT_EQ(build(), (StreamBytes{kSensitivityNumber, 12}));
}

TEST_F(ExtendedConfigFixture, AnElementOfAnotherTypeOrAParameterOutsideTheTableIsReported) {
    AssertionCapture assertions;
    TestElementClassInfo otherClass(kDetectorType + 1);
    const std::unique_ptr<FireSystemElement> other = otherClass.createElement();
    RecvStream stream(StreamBytes{kSensitivityNumber, 1});
    EXPECT_THROW(m_packer->receiveAndExtract(stream, *other), RecvStreamException);

    VParamKey unknownKey(kSensitivityId + 1);
    SendStream out;
    m_packer->buildAndSendParameter(0, out, &sensitivity(), unknownKey, false, *m_detector);
    EXPECT_EQ(out.getSize(), 0);
    EXPECT_EQ(assertions.count(), 2U);
}
