#include "Core/Model/Devices/ParamObjs/DeviceLoadException.h"
#include "Core/Model/Devices/Serialization/BrowserStructureStorage.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/DeviceSaveException.h"
#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"
#include "Core/Model/Devices/Serialization/SerializerFactory.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Platform/Posix/FileCallInterceptor.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileOpen.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/SStorage/SSOpenFile.h"
#include "Utils/Model/SStorage/SSRecvStream.h"
#include "Utils/Model/SStorage/SStorageFile.h"
#include "testsupport/OlefileListing.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <sstream>

using namespace structure_test;

namespace {

// CRC-32 as zlib computes it, to hold our streams against the olefile listing.
std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Runs check as an unprivileged user: in a child process when the tests run as the
// super-user, whom file permissions do not bind. 0 is success.
int runWithoutPrivileges(const std::function<int()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return 101;
    }
    if (child == 0) {
        const uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(100);
        }
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return 102;
    }
    return WEXITSTATUS(status);
}

// A serializer that fails half way through the tree.
class FailingSerializer : public DataTransferSerializer {
public:
    using DataTransferSerializer::DataTransferSerializer;

protected:
    void serializeElement(SendStream& stream, const FireSystemElement& element) override {
        if (element.getClassInfo().getId() == kDetectorType) {
            ORV_THROW(BaseException(u"the packer refused a value"));
        }
        DataTransferSerializer::serializeElement(stream, element);
    }
};

class FailingFactory : public SerializerFactory {
public:
    std::unique_ptr<DataTransferSerializer> createSerializer(SendStream& stream,
                                                             const FireSystemElement& root) const override {
        return std::make_unique<FailingSerializer>(stream, root);
    }
    std::unique_ptr<LoaderDeserializer> createDeserializer(RecvStream& stream, unsigned version) const override {
        return std::make_unique<LoaderDeserializer>(stream, version, nullptr);
    }
};

// A family's deserializer that marks every element it reads as changed.
class MarkingDeserializer : public LoaderDeserializer {
public:
    using LoaderDeserializer::LoaderDeserializer;

protected:
    void performSpecialProcessing(FireSystemElement& element) override {
        LoaderDeserializer::performSpecialProcessing(element);
        element.getState()->markAsDirty();
        ++marked;
    }

public:
    static inline int marked = 0;
};

class MarkingFactory : public SerializerFactory {
public:
    std::unique_ptr<DataTransferSerializer> createSerializer(SendStream& stream,
                                                             const FireSystemElement& root) const override {
        return std::make_unique<DataTransferSerializer>(stream, root);
    }
    std::unique_ptr<LoaderDeserializer> createDeserializer(RecvStream& stream, unsigned version) const override {
        return std::make_unique<MarkingDeserializer>(stream, version, nullptr);
    }
};

class BrowserStructureStorageTest : public ::testing::Test {
protected:
    BrowserStructureStorageTest() {
        auto texts = std::make_shared<MapStringTable>();
        texts->setString(263, u"Unable to open configuration '%s'");
        texts->setString(264, u"Unable to save configuration '%s'");
        m_texts = std::make_unique<ScopedStringTable>(texts);
        ::chmod(m_dir.path().c_str(), 0777);  // the unprivileged checks write here too
    }

    InternationalString pathOf(const std::string& name) const {
        return InternationalString::fromUtf8((m_dir / name).string());
    }

    // Network 1 with loop 2 holding detectors at nodes 5 and 7, each with a level.
    std::unique_ptr<FireSystemElement> sampleTree() const {
        std::unique_ptr<FireSystemElement> network = m_catalogue.make(kNetworkType, networkAddress(1), 11);
        std::unique_ptr<FireSystemElement> loop = m_catalogue.make(kLoopType, loopAddress(1, 2), 22);
        loop->addChild(m_catalogue.make(kDetectorType, deviceAddress(1, 2, 7), 707));
        loop->addChild(m_catalogue.make(kDetectorType, deviceAddress(1, 2, 5), 505));
        network->addChild(std::move(loop));
        return network;
    }

    // "address level" of every element, depth first.
    static std::string describe(const FireSystemElement& root) {
        std::ostringstream text;
        DepthFirstTreeIterator nodes(const_cast<FireSystemElement*>(&root));
        while (nodes.hasMore()) {
            const auto& element = dynamic_cast<const FireSystemElement&>(*nodes.getNext());
            text << element.getAddress().toSerializationString().toUtf8() << '=' << TestCatalogue::levelOf(element)
                 << (element.isDirty() ? "*" : "") << ';';
        }
        return text.str();
    }

    std::string saveSample(const std::string& name, const std::vector<UserDataRecord>* userData) {
        BrowserStructureStorage storage(pathOf(name), nullptr);
        storage.save(*sampleTree(), userData);
        return orv::test::readFileBytes(m_dir / name);
    }

    // The stream form of an address leaves out its network.
    static std::vector<UserDataRecord> sampleUserData() {
        AddressType detector;
        detector.setGroupAddress(2);
        detector.setNodeAddress(5);
        AddressType module = detector;
        module.setDeviceAddress(70000);
        return {{detector, 0xA1B2C3D4u}, {module, 7u}};
    }

    TestCatalogue m_catalogue;
    orv::test::TempDir m_dir;
    std::unique_ptr<ScopedStringTable> m_texts;
};

TEST_F(BrowserStructureStorageTest, ASavedTreeLoadsBackWithItsUserDataAndNothingDirty) {
    const std::vector<UserDataRecord> userData = sampleUserData();
    const std::unique_ptr<FireSystemElement> original = sampleTree();
    {
        BrowserStructureStorage storage(pathOf("site.orv"), nullptr);
        storage.save(*original, &userData);
        // The saved file is held: another program cannot open it meanwhile.
        SStorageFile other(pathOf("site.orv"));
        EXPECT_EQ(other.open(SStorageFile::openExisting), STG_E_SHAREVIOLATION);
    }
    BrowserStructureStorage storage(pathOf("site.orv"), nullptr);
    std::vector<UserDataRecord> readBack;
    const std::unique_ptr<FireSystemElement> loaded = storage.load(&readBack);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describe(*loaded), describe(*original));
    EXPECT_EQ(readBack, userData);
    EXPECT_EQ(storage.getFileVersion(), 1u);
    EXPECT_FALSE(storage.isReadOnly());
}

// An independent reader finds the three streams, each holding what we read from them.
TEST_F(BrowserStructureStorageTest, TheFileOpensInOlefileWithEveryStreamEqual) {
    const std::vector<UserDataRecord> userData = sampleUserData();
    saveSample("site.orv", &userData);
    saveSample("bare.orv", nullptr);

    for (const std::string name : {"site.orv", "bare.orv"}) {
        std::string expected;
        SStorageFile file(pathOf(name));
        ASSERT_EQ(file.open(SStorageFile::openExisting), S_OK);
        for (const char16_t* stream : {u"Config", u"ConfigUserData", u"Version"}) {
            std::unique_ptr<SSOpenFile> open;
            if (file.createFile(stream, SStorageFile::openExisting, open) != S_OK) {
                continue;  // listed by neither side
            }
            const SSRecvStream content(*open);
            const auto* bytes = content.getRawDataPtr();
            expected += InternationalString(stream).toUtf8() + " " + std::to_string(content.getSize()) + " " +
                        std::to_string(crc32Of(bytes, static_cast<std::size_t>(content.getSize()))) + "\n";
        }
        EXPECT_EQ(orv::test::listWithOlefile(m_dir / name), expected) << name;
    }
    // The version stream holds 1 as 32 bits, little-endian; no user data, no stream.
    EXPECT_NE(orv::test::listWithOlefile(m_dir / "site.orv").find("ConfigUserData "), std::string::npos);
    EXPECT_EQ(orv::test::listWithOlefile(m_dir / "bare.orv").find("ConfigUserData"), std::string::npos);
    EXPECT_NE(orv::test::listWithOlefile(m_dir / "bare.orv").find("Version 4 " + std::to_string([] {
                  const std::uint8_t one[4] = {1, 0, 0, 0};
                  return crc32Of(one, 4);
              }())),
              std::string::npos);
}

TEST_F(BrowserStructureStorageTest, ALoadedTreeHoldsNoUnsavedChangeWhateverItsReaderDid) {
    saveSample("site.orv", nullptr);
    const MarkingFactory marking;
    BrowserStructureStorage storage(pathOf("site.orv"), &marking);
    MarkingDeserializer::marked = 0;
    const std::unique_ptr<FireSystemElement> loaded = storage.load(nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(MarkingDeserializer::marked, 4);
    EXPECT_EQ(describe(*loaded), describe(*sampleTree()));  // no element marked '*'
}

TEST_F(BrowserStructureStorageTest, AFileWithoutUserDataLeavesTheCallersRecordsAlone) {
    saveSample("bare.orv", nullptr);
    std::vector<UserDataRecord> records = sampleUserData();
    BrowserStructureStorage storage(pathOf("bare.orv"), nullptr);
    ASSERT_NE(storage.load(&records), nullptr);
    EXPECT_EQ(records, sampleUserData());
}

// The old configuration survives every failed save byte for byte, and the caller hears of
// each failure with the reason it can act on.
TEST_F(BrowserStructureStorageTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const std::string before = saveSample("site.orv", nullptr);
    ASSERT_FALSE(before.empty());
    const std::unique_ptr<FireSystemElement> changed = sampleTree();
    TestCatalogue::dataFromLevel(*changed, 999);
    const InternationalString prefix = u"Unable to save configuration '" + pathOf("site.orv") + u"'";

    {  // the serializer fails half way
        const FailingFactory failing;
        BrowserStructureStorage storage(pathOf("site.orv"), &failing);
        try {
            storage.save(*changed, nullptr);
            ADD_FAILURE() << "a failing serializer saved";
        } catch (const DeviceSaveException& failure) {
            EXPECT_EQ(failure.getMessageAsString(), prefix);
        }
    }
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "site.orv"), before);

    {  // another program holds the file open
        SStorageFile holder(pathOf("site.orv"));
        ASSERT_EQ(holder.open(SStorageFile::openExisting), S_OK);
        BrowserStructureStorage storage(pathOf("site.orv"), nullptr);
        try {
            storage.save(*changed, nullptr);
            ADD_FAILURE() << "saved over a file someone holds";
        } catch (const DeviceSaveException& failure) {
            EXPECT_EQ(failure.getMessageAsString(), prefix + u"\n\nAnother user has the configuration open.");
        }
    }
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "site.orv"), before);

    // Each step of writing the new file, and the final rename, failing in turn.
    for (const orv::posix::FileCall call :
         {orv::posix::FileCall::createTemporary, orv::posix::FileCall::write, orv::posix::FileCall::rename}) {
        int failures = 0;
        const orv::posix::ScopedFileCallInterceptor failing([&](orv::posix::FileCall made, const std::string&) {
            if (made == call && failures == 0) {
                ++failures;
                return ENOSPC;
            }
            return 0;
        });
        BrowserStructureStorage storage(pathOf("site.orv"), nullptr);
        EXPECT_THROW(storage.save(*changed, nullptr), DeviceSaveException) << orv::posix::fileCallName(call);
        EXPECT_EQ(failures, 1) << orv::posix::fileCallName(call);
    }
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "site.orv"), before);
    // No temporary file is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(BrowserStructureStorageTest, ASaveRemovesWhatEarlierSavesLeftBehindButNotALiveOne) {
    saveSample("site.orv", nullptr);
    orv::test::writeFileBytes(m_dir / ".site.orv.Ab12Cd", "left by a save that was killed");
    orv::test::writeFileBytes(m_dir / ".site.orv.Live01", "being written");
    orv::test::writeFileBytes(m_dir / ".other.orv.Ab12Cd", "another file's");
    const orv::posix::FileDescriptor live = orv::posix::openForUpdate((m_dir / ".site.orv.Live01").string());
    ASSERT_TRUE(live.valid());
    ASSERT_TRUE(orv::posix::tryLockExclusively(live.get()));

    saveSample("site.orv", nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / ".site.orv.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / ".site.orv.Live01"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / ".other.orv.Ab12Cd"));
}

// What a user without write access sees; exit codes name the step that went wrong.
TEST_F(BrowserStructureStorageTest, AReadOnlyFileLoadsReadOnlyAndRefusesToBeSaved) {
    const std::string before = saveSample("site.orv", nullptr);
    ASSERT_EQ(::chmod((m_dir / "site.orv").c_str(), 0444), 0);
    const InternationalString path = pathOf("site.orv");
    const std::string expected = describe(*sampleTree());
    EXPECT_EQ(runWithoutPrivileges([&] {
                  BrowserStructureStorage storage(path, nullptr);
                  std::unique_ptr<FireSystemElement> root;
                  try {
                      root = storage.load(nullptr);
                  } catch (const DeviceLoadException&) {
                      return 1;
                  }
                  if (!root || !storage.isReadOnly() || describe(*root) != expected) {
                      return 2;
                  }
                  try {
                      storage.save(*root, nullptr);
                      return 3;
                  } catch (const DeviceSaveException& failure) {
                      return failure.getMessageAsString().toUtf8().ends_with("\n\nAccess denied.") ? 0 : 4;
                  }
              }),
              0);
    EXPECT_EQ(orv::test::readFileBytes(m_dir / "site.orv"), before);
}

TEST_F(BrowserStructureStorageTest, AFolderThatIsNotWritableRefusesTheSave) {
    std::filesystem::create_directory(m_dir / "locked");
    ASSERT_EQ(::chmod((m_dir / "locked").c_str(), 0555), 0);
    const InternationalString path = pathOf("locked/site.orv");
    const std::unique_ptr<FireSystemElement> tree = sampleTree();
    EXPECT_EQ(runWithoutPrivileges([&] {
                  BrowserStructureStorage storage(path, nullptr);
                  try {
                      storage.save(*tree, nullptr);
                      return 1;
                  } catch (const DeviceSaveException& failure) {
                      return failure.getMessageAsString().toUtf8().ends_with("\n\nAccess denied.") ? 0 : 2;
                  }
              }),
              0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "locked" / "site.orv"));
}

// Writes the streams into a new compound file: name and content, in storage "\" or below.
void writeCompoundFile(const InternationalString& path,
                       const std::vector<std::tuple<InternationalString, InternationalString, std::string>>& streams) {
    SStorageFile file(path);
    ASSERT_EQ(file.open(SStorageFile::createNew), S_OK);
    for (const auto& [directory, name, content] : streams) {
        file.setCurrentDirectory(u"\\");
        if (!directory.empty()) {
            file.createDirectory(directory);
            ASSERT_EQ(file.setCurrentDirectory(u"\\" + directory + u"\\"), S_OK);
        }
        std::unique_ptr<SSOpenFile> open;
        ASSERT_EQ(file.createFile(name, SStorageFile::createNew, open), S_OK);
        SendStream bytes;
        bytes.appendData(content.data(), static_cast<std::uint32_t>(content.size()));
        std::uint32_t written = 0;
        ASSERT_EQ(open->writeFile(bytes, written), S_OK);
    }
}

std::string configBytesOf(const FireSystemElement& root) {
    SendStream stream;
    DataTransferSerializer(stream, root).serialize();
    return std::string(reinterpret_cast<const char*>(stream.getRawDataPtr()), static_cast<std::size_t>(stream.getSize()));
}

TEST_F(BrowserStructureStorageTest, AConfigurationIsFoundInTheNestedStorageMarkedByType) {
    const std::string config = configBytesOf(*sampleTree());
    writeCompoundFile(pathOf("nested.orv"), {{u"", u"Version", std::string("\1\0\0\0", 4)},
                                             {u"Panel", u"Type", "x"},
                                             {u"Panel", u"Config", config}});
    BrowserStructureStorage storage(pathOf("nested.orv"), nullptr);
    const std::unique_ptr<FireSystemElement> root = storage.load(nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describe(*root), describe(*sampleTree()));
}

TEST_F(BrowserStructureStorageTest, FilesThatHoldNoConfigurationFailToLoadNamingTheFile) {
    writeCompoundFile(pathOf("noconfig.orv"), {{u"", u"Version", std::string("\1\0\0\0", 4)}});
    writeCompoundFile(pathOf("noroot.orv"), {{u"", u"Config", std::string(16, '\xFF')}});
    orv::test::writeFileBytes(m_dir / "text.orv", "not a compound file");
    for (const std::string name : {"noconfig.orv", "noroot.orv", "text.orv", "missing.orv"}) {
        BrowserStructureStorage storage(pathOf(name), nullptr);
        try {
            storage.load(nullptr);
            ADD_FAILURE() << name << " loaded";
        } catch (const DeviceLoadException& failure) {
            EXPECT_EQ(failure.getMessageAsString(), u"Unable to open configuration '" + pathOf(name) + u"'") << name;
        }
        // A file that failed is not held.
        SStorageFile other(pathOf(name));
        EXPECT_NE(other.open(SStorageFile::openExisting), STG_E_SHAREVIOLATION) << name;
    }
}

TEST_F(BrowserStructureStorageTest, UserDataCutShortKeepsOnlyWholeRecords) {
    const std::vector<UserDataRecord> userData = sampleUserData();
    saveSample("site.orv", &userData);
    std::string shortened;
    {
        SStorageFile file(pathOf("site.orv"));
        ASSERT_EQ(file.open(SStorageFile::openExisting), S_OK);
        const SSRecvStream content(file, u"ConfigUserData");
        shortened.assign(reinterpret_cast<const char*>(content.getRawDataPtr()),
                         static_cast<std::size_t>(content.getSize()) - 2);
    }
    writeCompoundFile(pathOf("cut.orv"),
                      {{u"", u"ConfigUserData", shortened}, {u"", u"Config", configBytesOf(*sampleTree())}});
    std::vector<UserDataRecord> readBack = {{networkAddress(9), 9u}};
    BrowserStructureStorage storage(pathOf("cut.orv"), nullptr);
    ASSERT_NE(storage.load(&readBack), nullptr);
    EXPECT_EQ(readBack, std::vector<UserDataRecord>{userData[0]});
    EXPECT_EQ(storage.getFileVersion(), 0u);  // no version stream
}

}  // namespace
