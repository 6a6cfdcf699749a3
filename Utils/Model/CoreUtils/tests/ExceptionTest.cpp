#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/UnimplementedException.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ExceptionTest : public ::testing::Test {
protected:
    ScopedStringTable m_english{makeEnglishCoreStringTable()};
};

TEST_F(ExceptionTest, ThrowPointIsLocationColonLineAndIgnoresNullOrEmptyLocations) {
    BaseException e(u"message");
    EXPECT_EQ(u"", e.getThrowPointAsString());
    e.setThrowPoint(u"a.cpp", 0);
    EXPECT_EQ(u"a.cpp: 0", e.getThrowPointAsString());
    e.setThrowPoint(static_cast<const char16_t*>(nullptr), 5);
    e.setThrowPoint(u"", 6);
    EXPECT_EQ(u"a.cpp: 0", e.getThrowPointAsString());
    e.setThrowPoint(u"a.cpp", 363);
    EXPECT_EQ(std::u16string(u"a.cpp: 363"), e.getThrowPoint());
}

TEST_F(ExceptionTest, WriteToLogWritesOnlyWhenTheExceptionsLoggerIsEnabled) {
    ScopedLogCapture capture(VLogger::getLogger(u"Exceptions"), VLogger::Error);
    BaseException e(u"broken");
    e.writeToLog(BaseException::defaultLevel);
    EXPECT_THAT(capture.getMessages(), IsEmpty());
    e.writeToLog(VLogger::Error);
    ASSERT_EQ(1u, capture.getLines().size());
    EXPECT_EQ(u"[BaseException]: broken", capture.getLines()[0].message);
    EXPECT_EQ(u"BaseException::writeToLog", capture.getLines()[0].function);
}

TEST_F(ExceptionTest, MarkThrowPointSetsThePlaceAndLogsOnceAtWarnBeforeTheThrow) {
    ScopedLogCapture capture(VLogger::getLogger(u"Exceptions"), VLogger::Warn);
    try {
        throw markThrowPoint(CopyFileException(u"s", u"d", ENOENT), u"Copier", 12);
    } catch (const FileException& caught) {
        EXPECT_EQ(u"Copier: 12", caught.getThrowPointAsString());
        EXPECT_EQ(u"CopyFileException", std::u16string(caught.getExceptionName()));
    }
    ASSERT_EQ(1u, capture.getLines().size());
    EXPECT_EQ(VLogger::Warn, capture.getLines()[0].level);
    EXPECT_EQ(u"[CopyFileException]: Unable to copy file s to d.\n\nNo such file or directory",
              capture.getLines()[0].message);

    InvalidFileFormatException named;
    InvalidFileFormatException& same = markThrowPoint(named, u"Reader", 3);
    EXPECT_EQ(&named, &same);

    try {
        ORV_THROW(UnimplementedException());
    } catch (const BaseException& caught) {
        EXPECT_TRUE(caught.getThrowPointAsString().starts_with(u"ExceptionTest.cpp: "));
    }
}

TEST_F(ExceptionTest, ClassNamesAndTheirFixedMessages) {
    const std::unique_ptr<BaseException> all[] = {
        std::make_unique<BaseException>(), std::make_unique<FileException>(),
        std::make_unique<InvalidFileFormatException>(), std::make_unique<UnimplementedException>()};
    EXPECT_EQ(u"BaseException", std::u16string(all[0]->getExceptionName()));
    EXPECT_EQ(u"FileException", std::u16string(all[1]->getExceptionName()));
    EXPECT_EQ(u"InvalidFileFormatException", std::u16string(all[2]->getExceptionName()));
    EXPECT_EQ(u"UnimplementedException", std::u16string(all[3]->getExceptionName()));
    EXPECT_EQ(u"", all[1]->getMessageAsString());
    EXPECT_EQ(u"Not yet implemented", all[3]->getMessageAsString());
    EXPECT_EQ(u"Unable to create directory /x/y.\n\nPermission denied",
              CreateDirException(u"/x/y", EACCES).getMessageAsString());
}

TEST_F(ExceptionTest, MissingStringAppendsNothingAndLogsItsNumber) {
    ScopedLogCapture capture(VLogger::getLogger(u"Exceptions"));
    BaseException e(u"before");
    e.append(99999u);
    EXPECT_EQ(u"before", e.getMessageAsString());
    e.append(203);
    e.append(u"!");
    e.append(InternationalMsg(u" %1!d!", 5));
    EXPECT_EQ(u"beforeNot yet implemented! 5", e.getMessageAsString());
    EXPECT_THAT(capture.getMessages(), ElementsAre(u"Missing string 99999"));
    EXPECT_EQ(u"BaseException::append", capture.getLines()[0].function);
}

TEST_F(ExceptionTest, SystemErrorTextFallsBackToStringSeventeenSixty) {
    EXPECT_EQ(u"No such file or directory", FileException::getSystemErrorMessage(ENOENT));
    EXPECT_EQ(u"Unable to get string for error 999999 (fail 0)", FileException::getSystemErrorMessage(999999));
    EXPECT_EQ(u"Unable to get string for error 4294967295 (fail 0)", FileException::getSystemErrorMessage(0xFFFFFFFFu));
}

TEST_F(ExceptionTest, CopiesKeepMessageAndThrowPoint) {
    CreateDirException original(u"d", ENOENT);
    original.setThrowPoint(u"x.cpp", 1);
    CreateDirException copy(original);
    EXPECT_EQ(original.getMessageAsString(), copy.getMessageAsString());
    EXPECT_EQ(u"x.cpp: 1", copy.getThrowPointAsString());
    BaseException sliced = copy;
    EXPECT_EQ(u"x.cpp: 1", sliced.getThrowPointAsString());
}

}  // namespace
