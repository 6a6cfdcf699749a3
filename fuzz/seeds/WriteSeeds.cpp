// Writes the seed corpus of every fuzz target with ORV's own writers: small valid inputs
// from which the fuzzer starts. Run it from the build and commit what it writes:
//   build/release/bin/fuzz_write_seeds fuzz/corpus
// Seeds that later findings add by hand (named after what they show) stay as they are.
#include "fuzz/support/BacnetParamKinds.h"
#include "fuzz/support/PackerSample.h"
#include "fuzz/support/ParamKinds.h"
#include "fuzz/support/PrimitiveFields.h"
#include "fuzz/support/SampleSchema.h"
#include "fuzz/support/SettingsSample.h"
#include "fuzz/support/StreamOperations.h"

#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Devices/Serialization/BrowserStructureStorage.h"
#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"
#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"
#include "Core/Model/Devices/Serialization/LogicalSerializer.h"
#include "Core/Model/Devices/Serialization/tests/StructureTestCatalogue.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/EventFramer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Platform/Registry/HiveFormat.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Utils/Model/Security/RecoveryAttempts.h"
#include "Utils/Model/SStorage/SSSendStream.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserAccountClassInfo.h"
#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/SStorage/SStorageFile.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/IndexAndColour.h"
#include "Utils/Model/VParam/Kinds/IndexAndString.h"
#include "Utils/Model/VParam/Kinds/SerialNumber.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/XML/CheckedXMLFile.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/XML/XMLWriter.h"
#include "Utils/Model/Zip/VZip.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

InternationalString textOf(const fs::path& path) {
    return InternationalString::fromUtf8(path.string());
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 6));
    }
    return bytes;
}

// A compound file with a storage, mini-stream and regular streams; and the same file
// without the zero padding of its last sector, as other writers leave it.
void writeCompoundFiles(const fs::path& folder) {
    const fs::path file = folder / "written.stg";
    fs::remove(file);
    {
        SStorageFile storage(textOf(file));
        if (failed(storage.open(SStorageFile::createNew))) {
            throw std::runtime_error("cannot create " + file.string());
        }
        const auto writeStream = [&storage](const char16_t* name, const Bytes& bytes) {
            SSSendStream out(storage, name);
            out.appendData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        };
        writeStream(u"Info", pattern(100, 1));
        writeStream(u"EventLog", pattern(5000, 2));
        storage.createDirectory(u"Model");
        storage.setCurrentDirectory(u"Model");
        writeStream(u"Version", pattern(12, 3));
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.erase(bytes.find_last_not_of('\0') + 1);
    writeBytes(folder / "cut.stg", Bytes(bytes.begin(), bytes.end()));
}

// Deflated, stored and folder entries; once in the clear and once encrypted with the
// password the zip target reads with.
void writeZips(const fs::path& folder) {
    for (const bool encrypted : {false, true}) {
        const fs::path file = folder / (encrypted ? "encrypted.zip" : "plain.zip");
        VZip zip;
        if (encrypted) {
            zip.setEncrytionPassword(u"orv-fuzz");
        }
        zip.open(textOf(file), VZip::createNew);
        const std::string text = "Aspirating detector network, loop 1, node 4.\n";
        zip.writeBufferToFile(u"readme.txt", Bytes(text.begin(), text.end()));
        zip.writeBufferToFile(u"data/values.bin", Bytes(2000, 0x5A));
        zip.writeBufferToFile(u"tiny", Bytes{1, 2, 3});
        zip.close();
    }
}

void writeHive(const fs::path& folder) {
    using namespace orv::registry;
    HiveContents contents;
    HiveKey& settings = contents.createKey(u"Software\\ORV\\Settings");
    settings.values[u"language"] = {u"Language", {REG_SZ, {'E', 0, 'n', 0, 0, 0}}};
    settings.values[u"units"] = {u"Units", {REG_DWORD, {2, 0, 0, 0}}};
    settings.values[u"window"] = {u"Window", {REG_BINARY, pattern(16, 4)}};
    settings.values[u"recent"] = {u"Recent", {REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}}};
    contents.createKey(u"Software\\ORV\\Sites").values[u"count"] = {u"Count", {REG_QWORD, Bytes(8, 0)}};
    writeBytes(folder / "user.hive", encodeHive(contents));
}

void writeParamObjects(const fs::path& folder) {
    const orv::fuzz::SampleSchema& schema = orv::fuzz::SampleSchema::get();
    const ObjectClassInfo& info = schema.sample;
    std::unique_ptr<ParamObject> object = info.createParamObject();
    const auto set = [](const ObjectClassInfo& classInfo, AbstractParam& owner, std::uint16_t id,
                        const char16_t* text) {
        classInfo.deserializeParamFromString(dynamic_cast<VParam&>(*owner.getEditableParam(id)), text);
    };
    set(info, *object, 1, u"North & <South>");
    set(info, *object, 2, u"On");
    set(info, *object, 3, u"0.5");
    set(info, *object, 5, u"2");
    set(info, *object, 6, u"1700000000");
    set(info, *object, 14, u"1700000000");
    set(info, *object, 8, u"3600");
    set(info, *object, 10, u"1.2.3");
    set(info, *object, 12, u"42");
    set(info, *object, 13, u"101");
    auto& channels = dynamic_cast<ArrayParam&>(*object->getEditableParam(9));
    for (int number = 1; number <= 2; ++number) {
        auto& channel = dynamic_cast<ParamObject&>(*channels.add());
        const ObjectClassInfo& channelInfo = channel.getObjClassInfo();
        set(channelInfo, channel, 1, number == 1 ? u"1" : u"2");
        set(channelInfo, channel, 2, u"Inlet");
        auto& points = dynamic_cast<ArrayParam&>(*channel.getEditableParam(11));
        auto& point = dynamic_cast<ParamObject&>(*points.add());
        set(point.getObjClassInfo(), point, 1, u"-12.25");
    }
    std::unique_ptr<VParam> level = schema.level.createParam();
    level->fromString(u"7");

    XMLFileBuilder builder(textOf(folder / "sample.xml"), u"Root", VersionType(1, 0, 0));
    const ParamObjectXMLSerializer serializer;
    builder.addNode(serializer.serializeParamObject(*object));
    builder.addNode(serializer.serializeVParamOnly(*level));
    if (!builder.close()) {
        throw std::runtime_error("cannot write sample.xml");
    }
}

// Object records as ObjSerializer writes them: a sample object with every kind set and two
// channels of points; the same followed by a record no parameter takes; and one cut short
// inside its last record.
void writeObjectRecords(const fs::path& folder) {
    const ObjectClassInfo& info = orv::fuzz::SampleSchema::get().sample;
    std::unique_ptr<ParamObject> object = info.createParamObject();
    const auto set = [](const ObjectClassInfo& classInfo, AbstractParam& owner, std::uint16_t id,
                        const char16_t* text) {
        classInfo.deserializeParamFromString(dynamic_cast<VParam&>(*owner.getEditableParam(id)), text);
    };
    for (const auto& [id, text] : std::vector<std::pair<std::uint16_t, const char16_t*>>{
             {1, u"Plant room"}, {2, u"On"}, {3, u"-0.75"}, {5, u"1"}, {6, u"1797563436"}, {14, u"1797563436"},
             {8, u"120"}, {10, u"2.1.0"}, {12, u"7"}, {13, u"11"}}) {
        set(info, *object, id, text);
    }
    auto& channels = dynamic_cast<ArrayParam&>(*object->getEditableParam(9));
    for (const char16_t* number : {u"3", u"4"}) {
        auto& channel = dynamic_cast<ParamObject&>(*channels.add());
        set(channel.getObjClassInfo(), channel, 1, number);
        set(channel.getObjClassInfo(), channel, 2, u"Duct");
        auto& point = dynamic_cast<ParamObject&>(*dynamic_cast<ArrayParam&>(*channel.getEditableParam(11)).add());
        set(point.getObjClassInfo(), point, 1, u"3.5");
    }
    SendStream stream;
    ObjSerializer().serialize(stream, *object);
    const std::uint8_t* data = stream.getRawDataPtr();
    const Bytes records(data, data + stream.getSize());
    writeBytes(folder / "sample", records);
    Bytes unknown = records;
    unknown.insert(unknown.end(), {1, 0x63, 0, 2, 0, 0xAB, 0xCD});
    writeBytes(folder / "sample-and-unknown", unknown);
    writeBytes(folder / "cut-short", Bytes(records.begin(), records.end() - 3));
}

// For every kind, the texts of a list of typical inputs that it reads, and the text of
// its initial value.
void writeParamTexts(const fs::path& folder) {
    const std::vector<const char16_t*> candidates = {
        u"42",       u"-7",         u"On",
        u"3.25",     u"North",      u"192.168.1.20",
        u"12:34:56", u"25/12/2023", u"1:01:01",
        u"1.2.3",    u"1.2.3.4",    u"G2.P3.4.005.06",
        u"High",     u"101",        u"00112233445566778899AABBCCDDEEFF",
        u"AB12-x",   u"80FF0000",   u"14:05:09 25/12/23"};
    const auto& infos = orv::fuzz::ParamKinds::get().infos;
    for (std::size_t kind = 0; kind < infos.size(); ++kind) {
        std::vector<InternationalString> texts{infos[kind]->createParam()->toString()};
        for (const char16_t* candidate : candidates) {
            try {
                if (infos[kind]->createParam()->fromString(candidate)) {
                    texts.emplace_back(candidate);
                }
            } catch (const BaseException&) {
            }
        }
        for (std::size_t i = 0; i < texts.size() && i < 3; ++i) {
            Bytes seed{static_cast<std::uint8_t>(kind), 0};
            const std::string utf8 = texts[i].toUtf8();
            seed.insert(seed.end(), utf8.begin(), utf8.end());
            writeBytes(folder / ("kind" + std::to_string(kind) + "-" + std::to_string(i)), seed);
        }
    }
    // One text as UTF-16 units.
    Bytes wide{0, 1};
    for (char16_t unit : std::u16string(u"-12\u00e9")) {
        wide.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        wide.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    writeBytes(folder / "utf16", wide);
}

// One value of every kind the stream reads, written by the send stream, with the script
// that reads them in order; once on each kind of stream, and once with the last bytes
// arriving late under a mark.
void writeStreams(const fs::path& folder) {
    using namespace orv::fuzz::stream;
    SendStream out;
    out << true << 'c' << static_cast<signed char>(-3) << static_cast<unsigned char>(200)
        << static_cast<short>(-300) << static_cast<unsigned short>(60000) << -70000 << 4000000000U << -5L
        << 6UL << -7LL << 8ULL << 1.5f << -2.25 << u'\u0416' << L'w' << InternationalString(u"Wide text");
    out.writeAString(InternationalString(u"Narrow"));
    out.writeAString(InternationalString(u"Fixed"));  // read as 7 bytes of data
    out.writeWString(InternationalString(u"Units"));
    out.writeWStringData(InternationalString(u"abc"), 3);
    out << VersionType(1, 2, 3) << DateOnlyType(24, 12, 2023) << v_time{1700000000, 60} << v_version{1, 2, 3}
        << v_address{3, 1, 2, 3, 0, 0} << TypeVer(5, VersionType(2, 0, 1)) << TimeType(1700000000);
    const StreamBytes data = *out.getData(-1, false);

    const Bytes reads = {readBool,
                         readChar,
                         readSignedChar,
                         readUnsignedChar,
                         readShort,
                         readUnsignedShort,
                         readInt,
                         readUnsignedInt,
                         readLong,
                         readUnsignedLong,
                         readLongLong,
                         readUnsignedLongLong,
                         readFloat,
                         readDouble,
                         readChar16,
                         readWideChar,
                         readText,
                         readAString,
                         readAStringData,
                         7,
                         readWString,
                         readWStringData,
                         3,
                         readVersion,
                         readDate,
                         readWireTime,
                         readWireVersion,
                         readWireAddress,
                         readTypeVer,
                         readTime};
    const auto seed = [&data](std::uint8_t flags, const Bytes& ops) {
        Bytes bytes{flags, static_cast<std::uint8_t>(ops.size())};
        bytes.insert(bytes.end(), ops.begin(), ops.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    writeBytes(folder / "all-reads", seed(0, reads));
    writeBytes(folder / "all-reads-swapped", seed(swappingStream, reads));
    Bytes late = {takeMark};
    late.insert(late.end(), reads.begin(), reads.end());
    late.insert(late.end(), {arrive, arrive, readTime, rewindMark, cloneBytes, 255, getBytes, 10, peekBytes,
                             4, skipBytes, 2, takeBytes, 255});
    writeBytes(folder / "late-bytes", seed(heldBackBytes(8), late));
}

// Every settings file the settings tree writes, with a value of each kind and a few
// recent files, each prefixed with the byte that places it where it was written.
void writeSettingsFiles(const fs::path& folder) {
    using namespace orv::fuzz::settings;
    const fs::path root = folder / "written";
    fs::remove_all(root);
    {
        const std::shared_ptr<AppSettingsTree> tree = makeSettingsTree(root);
        tree->setIntegerSetting(VParamKey{kMainOptions, kVolumeId}, -42);
        tree->setStringSetting(VParamKey{kMainOptions, kNameId}, u"Loop 1 & <north>");
        tree->setBoolSetting(VParamKey{kPcSpecific, kStartupId}, true);
        auto& channels = dynamic_cast<ArrayParam&>(*tree->getEditableParam(VParamKey{kMiscOptions, kChannelsId}));
        for (const char16_t* channel : {u"3", u"99"}) {
            dynamic_cast<VParam&>(*channels.add()).fromString(channel);
        }
        tree->addMostRecentFile(u"/home/user/site a.orv");
        tree->addMostRecentFile(u"/home/user/site b.orv");
        if (!tree->saveSettingChanges()) {
            throw std::runtime_error("cannot write the settings files");
        }
    }
    for (std::size_t place = 0; place < kFilePlaces.size(); ++place) {
        const fs::path file = root / kFilePlaces[place].folder / kFilePlaces[place].name;
        if (fs::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            Bytes seed{static_cast<std::uint8_t>(place)};
            seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            writeBytes(folder / ("place" + std::to_string(place) + "-" + kFilePlaces[place].name), seed);
        }
    }
    fs::remove_all(root);
}

// Accounts documents as the account store writes them: two accounts (one with a password
// digest), a retry time and failed names; and one with no account and no failed name.
void writeAccountsDocuments(const fs::path& folder) {
    const UserAccountClassInfo classInfo;
    UserAccount operatorAccount(classInfo);
    operatorAccount.setParameter(UserAccount::UserId, InternationalString(u"Operator"));
    operatorAccount.setParameter(UserAccount::FullName, InternationalString(u"Site \u00e9quipe & <night>"));
    operatorAccount.setParameter(UserAccount::UniqueID, 7);
    operatorAccount.setFailedLogons(3);
    InternationalString password(u"orv-fuzz-password");
    operatorAccount.setPassword(password);
    UserAccount engineer(classInfo);
    engineer.setParameter(UserAccount::UserId, InternationalString(u"Engineer"));
    engineer.setParameter(UserAccount::UniqueID, 8);
    FailedLogonNames failedNames;
    failedNames.record(u"nobody");
    failedNames.record(u"nobody");
    failedNames.record(u"guest");
    writeBytes(folder / "two-accounts.xml",
               UserAccountsFile::buildDocument(1700000000, {&operatorAccount, &engineer}, failedNames));
    writeBytes(folder / "empty.xml", UserAccountsFile::buildDocument(0, {}));
}

// Records of wrong recovery codes as RecoveryAttempts stores them after one and after
// three wrong codes.
void writeRecoveryRecords(const fs::path& folder) {
    for (const int failures : {1, 3}) {
        const fs::path file = folder / ("after-" + std::to_string(failures) + "-wrong");
        fs::remove(file);
        RecoveryAttempts attempts(textOf(file), [](std::int64_t) {});
        for (int i = 0; i < failures; ++i) {
            if (!attempts.recordFailure()) {
                throw std::runtime_error("cannot write " + file.string());
            }
        }
    }
}

// Argument files as the program writes them for the admin helper: a command with
// arguments (one empty, one not ASCII), and a command alone.
void writeAdminArguments(const fs::path& folder) {
    const auto write = [&folder](const char* name, const InternationalString& command,
                                 const std::vector<InternationalString>& arguments) {
        const fs::path file = folder / name;
        fs::remove(file);
        if (!ElevatedCommandArgs::write(file, command, arguments)) {
            throw std::runtime_error("cannot write " + file.string());
        }
    };
    write("with-arguments", u"setNetworkAddress",
          {u"eth0", u"192.168.1.20/24", u"", u"R\u00e9seau d\u00e9tection"});
    write("command-only", u"restartService", {});
}

// Replies of the kernel to an IPv4 address dump, as the routing socket delivers them. The
// kernel writes these, so they are put together here from its fixed wire values: a
// 16-byte message header (length, type, flags, sequence, port), then for an address the
// 8-byte address message (family, prefix length, flags, scope, interface index) and its
// attributes (length, type, data padded to 4 bytes).
class NetlinkDump {
public:
    static constexpr std::uint16_t kDone = 3;
    static constexpr std::uint16_t kNewAddress = 20;
    static constexpr std::uint16_t kAddressAttribute = 1;
    static constexpr std::uint16_t kLocalAttribute = 2;
    static constexpr std::uint16_t kFlagsAttribute = 8;
    static constexpr std::uint8_t kPermanent = 0x80;
    static constexpr std::uint8_t kInet = 2;

    // attributes: type and 4 bytes of data each.
    NetlinkDump& address(std::uint32_t interfaceIndex, std::uint8_t flags,
                         const std::vector<std::pair<std::uint16_t, std::array<std::uint8_t, 4>>>& attributes) {
        Bytes body = {kInet, 24, flags, 0};
        appendNumber(body, interfaceIndex, 4);
        for (const auto& [type, value] : attributes) {
            appendNumber(body, 8, 2);
            appendNumber(body, type, 2);
            body.insert(body.end(), value.begin(), value.end());
        }
        return message(kNewAddress, body);
    }
    NetlinkDump& done() { return message(kDone, Bytes(4, 0)); }
    const Bytes& bytes() const { return m_bytes; }

private:
    static void appendNumber(Bytes& bytes, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    NetlinkDump& message(std::uint16_t type, const Bytes& body) {
        appendNumber(m_bytes, static_cast<std::uint32_t>(16 + body.size()), 4);
        appendNumber(m_bytes, type, 2);
        appendNumber(m_bytes, 2, 2);  // a part of a dump
        appendNumber(m_bytes, 1, 4);
        appendNumber(m_bytes, 0, 4);
        m_bytes.insert(m_bytes.end(), body.begin(), body.end());
        return *this;
    }

    Bytes m_bytes;
};

void writeNetlinkAddressDumps(const fs::path& folder) {
    using Dump = NetlinkDump;
    const std::array<std::uint8_t, 4> loopback{127, 0, 0, 1};
    const std::array<std::uint8_t, 4> lease{192, 168, 1, 20};
    const std::array<std::uint8_t, 4> peer{10, 0, 0, 2};
    const std::array<std::uint8_t, 4> flags32{Dump::kPermanent, 0, 0, 0};
    writeBytes(folder / "loopback-and-lease",
               Dump()
                   .address(1, Dump::kPermanent, {{Dump::kAddressAttribute, loopback}, {Dump::kLocalAttribute, loopback}})
                   .address(2, 0, {{Dump::kAddressAttribute, lease}, {Dump::kLocalAttribute, lease}})
                   .done()
                   .bytes());
    writeBytes(folder / "point-to-point-flags-attribute",
               Dump()
                   .address(3, 0, {{Dump::kLocalAttribute, lease}, {Dump::kAddressAttribute, peer},
                                   {Dump::kFlagsAttribute, flags32}})
                   .bytes());
}

// XML documents as the program's XML writer writes them: nested elements with attributes,
// text outside ASCII and characters that need escaping, indented with a header; and the
// same tree on one line without one.
void writeXMLDocuments(const fs::path& folder) {
    XMLNode root(u"Site");
    root.setAttribute(u"version", u"3.1");
    root.setAttribute(u"name", u"Plant \u00e9st & <north>");
    XMLNode& detectors = root.addChildNode(std::make_unique<XMLNode>(u"Detectors"));
    for (const char16_t* name : {u"Zone 1", u"Zone \u00c9 \"2\""}) {
        XMLNode& detector = detectors.addChildNode(std::make_unique<XMLNode>(u"Detector"));
        detector.setAttribute(u"label", name);
        detector.setIntAttribute(u"address", 17);
        detector.setBoolAttribute(u"enabled", true);
        detector.addChildNode(std::make_unique<XMLNode>(u"Note")).setValue(u"line one\nline\ttwo \u2192 'end'");
    }
    root.addChildNode(std::make_unique<XMLNode>(u"Empty"));
    Bytes bytes;
    XMLWriter::write(&root, bytes, true, true);
    writeBytes(folder / "nested-indented.xml", bytes);
    XMLWriter::write(&root, bytes, false, false);
    writeBytes(folder / "nested-one-line.xml", bytes);
}

// Design-tool projects: one detector of four pipes with every threshold kind, and one of two
// pipes under an interface that shows all thresholds, with a threshold of an unknown type.
void writeDetectorInstallations(const fs::path& folder) {
    XMLNode project(u"project");
    XMLNode& full = project.addChildNode(std::make_unique<XMLNode>(u"detectorinstallation"));
    full.setAttribute(u"name", u"4711");
    full.setAttribute(u"firethreshold", u"2.0");
    full.setAttribute(u"aspiratorspeed", u"3");
    for (int pipe = 0; pipe < 4; ++pipe) {
        full.addChildNode(std::make_unique<XMLNode>(u"pipe"));
    }
    for (const char16_t* type : {u"1", u"2", u"3", u"4"}) {
        XMLNode& threshold = full.addChildNode(std::make_unique<XMLNode>(u"threshold"));
        threshold.setAttribute(u"type", type);
        threshold.setAttribute(u"sensitivity.displaythreshold", u"1");
        threshold.setAttribute(u"sensitivity.detectorthresholdsetting", u"0.5");
    }
    Bytes bytes;
    XMLWriter::write(&project, bytes, true, true);
    writeBytes(folder / "four-pipes-all-thresholds.xml", bytes);

    XMLNode site(u"project");
    site.setAttribute(u"interface", u"0");
    XMLNode& small = site.addChildNode(std::make_unique<XMLNode>(u"detectorinstallation"));
    small.setAttribute(u"name", u"12");
    small.setAttribute(u"firethreshold", u"40");
    small.addChildNode(std::make_unique<XMLNode>(u"pipe"));
    small.addChildNode(std::make_unique<XMLNode>(u"pipe"));
    XMLNode& unknown = small.addChildNode(std::make_unique<XMLNode>(u"threshold"));
    unknown.setAttribute(u"type", u"5");
    unknown.setAttribute(u"sensitivity.displaythreshold", u"0");
    unknown.setAttribute(u"sensitivity.detectorthresholdsetting", u"7");
    XMLWriter::write(&site, bytes, false, false);
    writeBytes(folder / "two-pipes-interface.xml", bytes);
}

// Language tables as a translator writes them (the program only reads them): a full record
// with escapes in the texts, and the same with a byte-order mark and CRLF line ends.
void writeLanguageTables(const fs::path& folder) {
    const std::string table =
        "# English texts\n"
        "@primaryLanguage\t9\n@subLanguage\t1\n@codePage\t1252\n@phoneCode\t44\n"
        "@sizeRelativeToLatin\t1.25\n@bytesPerChar\t2\n@supportedLangCodes\ten,en-GB,,en-US\n"
        "\n"
        "670\tEnglish\n"
        "171\tLine one\\nLine two\\tTabbed \\\\ back\\r\n"
        "4294967295\tD\xC3\xA9tecteur \xE2\x86\x92 \xF0\x9F\x94\xA5\n";
    writeBytes(folder / "record-and-escapes.strings", Bytes(table.begin(), table.end()));
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : table) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    writeBytes(folder / "bom-and-crlf.strings", Bytes(crlf.begin(), crlf.end()));
}

// Logging preferences as the program's XML writer writes them: a global level, named
// loggers (one nested below another, one named twice) and an element the reader skips.
void writeLoggingPreferences(const fs::path& folder) {
    XMLNode root(u"LoggingPreferences");
    root.addChildNode(std::make_unique<XMLNode>(u"GlobalLogging")).setAttribute(u"Level", u"Warn");
    const std::pair<const char16_t*, const char16_t*> loggers[] = {
        {u"Comms", u"Info"}, {u"Comms.Connection", u"Trace"}, {u"Logging", u"Error"}, {u"Comms", u"Off"}};
    for (const auto& [name, level] : loggers) {
        XMLNode& logger = root.addChildNode(std::make_unique<XMLNode>(u"VLogger"));
        logger.setAttribute(u"LoggerName", name);
        logger.setAttribute(u"Level", level);
    }
    root.addChildNode(std::make_unique<XMLNode>(u"Appender")).setAttribute(u"Level", u"All");
    Bytes bytes;
    XMLWriter::write(&root, bytes, true, true);
    writeBytes(folder / "levels.xml", bytes);
}

// Time-zone rules: a selector byte (even: a tzdata zone file, odd: a TZ rule), a moment as
// 8 big-endian bytes, then the file or the rule. The zone files are put together from
// tzdata's fixed layout: for each of the version 1 and version 2 parts a 44-byte header
// ("TZif", version, 15 reserved bytes, six counts) with one time type (offset, daylight
// flag, name index) and its name, then the closing rule between line feeds.
class ZoneFile {
public:
    static Bytes withRule(const std::string& rule) {
        Bytes bytes;
        for (int part = 0; part < 2; ++part) {
            const std::string magic = "TZif2";
            bytes.insert(bytes.end(), magic.begin(), magic.end());
            bytes.insert(bytes.end(), 15, 0);
            for (const std::uint32_t count : {0u, 0u, 0u, 0u, 1u, 4u}) {  // ut/std flags, leaps, times, types, name bytes
                appendBigEndian(bytes, count, 4);
            }
            appendBigEndian(bytes, 0, 4);  // the type's offset from UTC
            bytes.insert(bytes.end(), {0, 0});
            bytes.insert(bytes.end(), {'G', 'M', 'T', 0});
        }
        const std::string footer = "\n" + rule + "\n";
        bytes.insert(bytes.end(), footer.begin(), footer.end());
        return bytes;
    }
    static void appendBigEndian(Bytes& bytes, std::uint64_t value, int size) {
        for (int i = size - 1; i >= 0; --i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
};

void writeTimeZoneRules(const fs::path& folder) {
    const auto seed = [](std::uint8_t selector, std::uint64_t moment, const Bytes& body) {
        Bytes bytes{selector};
        ZoneFile::appendBigEndian(bytes, moment, 8);
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const auto text = [](const std::string& rule) { return Bytes(rule.begin(), rule.end()); };
    constexpr std::uint64_t kSummer2026 = 253402300799ull + 1782900000ull;  // mid-2026, as the target counts
    constexpr std::uint64_t kWinter2026 = 253402300799ull + 1767225600ull;
    writeBytes(folder / "zone-file-london", seed(0, kSummer2026, ZoneFile::withRule("GMT0BST,M3.5.0/1,M10.5.0")));
    writeBytes(folder / "zone-file-no-daylight", seed(0, kWinter2026, ZoneFile::withRule("<+0530>-5:30")));
    writeBytes(folder / "rule-southern", seed(1, kSummer2026, text("AEST-10AEDT,M10.1.0,M4.1.0/3")));
    writeBytes(folder / "rule-offsets-and-times", seed(1, kWinter2026, text("EST+5:00:00EDT+4,M3.2.0/-1:30,M11.1.0/26")));
    writeBytes(folder / "rule-day-of-year", seed(1, kWinter2026, text("CET-1CEST,J60/2,300")));
}

// Values of the kinds the streamed-values target reads, each after its kind byte, as the
// send stream writes them: addresses in the short and the long stream form and with the
// network byte, a serial number, an index with a text and an index with a colour.
void writeStreamedValues(const fs::path& folder) {
    enum : std::uint8_t { address, fullAddress, serialNumber, indexAndString, indexAndColour };
    AddressType shortForm;
    shortForm.setGroupAddress(2);
    shortForm.setNodeAddress(3);
    shortForm.setSubNodeAddress(4);
    shortForm.setDeviceAddress(17);
    AddressType longForm(shortForm);
    longForm.setDeviceAddress(70000);
    longForm.setSubDeviceAddress(9);
    AddressType networked(shortForm);
    networked.setNetworkAddress(200);
    SendStream out;
    out << address << shortForm << address << longForm << fullAddress;
    networked.serializeFullAddress(out);
    out << fullAddress;
    shortForm.serializeFullAddress(out);
    out << serialNumber << SerialNumber(0x12345678) << indexAndString
        << IndexAndString(42, InternationalString(u"Zone \u00e9 nord")) << indexAndColour
        << IndexAndColour(7, 0x00FF8040u);
    StreamBytes bytes;
    out.flushTo(bytes);
    writeBytes(folder / "every-kind", bytes);
}

// Checked files as CheckedXMLFileBuilder seals them, each after its 16-byte key: a file
// with nested elements under the key it was sealed with; the same file after another key,
// which refuses it; and a plain versioned file without a check.
void writeCheckedXMLFiles(const fs::path& folder) {
    const Key128Bit key(std::string("orv-fuzz-key-128"));
    const Key128Bit otherKey(std::string("another-key-0001"));
    const auto seed = [&folder](const char* name, const Key128Bit& prefix, XMLFileBuilder& builder) {
        std::ostringstream document;
        builder.close(document);
        Bytes bytes(prefix.getData(), prefix.getData() + Key128Bit::getSizeInBytes());
        const std::string text = document.str();
        bytes.insert(bytes.end(), text.begin(), text.end());
        writeBytes(folder / name, bytes);
    };
    const auto fill = [](XMLFileBuilder& builder) {
        auto account = std::make_unique<XMLNode>(u"Account");
        account->setAttribute(u"name", u"Operator \u00e9");
        account->addChildNode(std::make_unique<XMLNode>(u"Level")).setValue(u"3");
        builder.addNode(std::move(account));
        builder.addNode(std::make_unique<XMLNode>(u"Empty"));
    };
    CheckedXMLFileBuilder sealed(u"unused.xml", u"Accounts", VersionType(1, 2, 3), key);
    fill(sealed);
    seed("sealed.xml", key, sealed);
    seed("sealed-other-key.xml", otherKey, sealed);
    XMLFileBuilder plain(u"unused.xml", u"Accounts", VersionType(1, 0, 0));
    fill(plain);
    seed("plain.xml", key, plain);
}

// Date, time and 12-hour time formats of locales as the C library's locale data holds
// them (the program only reads these), separated by NUL bytes: the United States, Germany
// with its composite conversions expanded by hand, Japan with its year-first order and
// text separators, and one with modifiers, a marker before the time and blank separators.
void writeLocaleFormats(const fs::path& folder) {
    const auto write = [&folder](const char* name, const std::string& date, const std::string& time,
                                 const std::string& amPm) {
        const std::string formats = date + '\0' + time + '\0' + amPm;
        writeBytes(folder / name, Bytes(formats.begin(), formats.end()));
    };
    write("en_US", "%m/%d/%Y", "%r", "%I:%M:%S %p");
    write("de_DE", "%d.%m.%Y", "%T", "");
    write("ja_JP", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92",
          "%p%I\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92");
    write("modifiers-and-blanks", "%Ey %-m  %e", "%OI - %OM %%", "%P %l:%M");
}

// Texts as the program writes them: a text of one-, two-, three- and four-byte characters
// (a surrogate pair among them) in UTF-8 by toUtf8, and the same text's 16-bit units
// little-endian, since the target takes its input both ways.
void writeUtf8Texts(const fs::path& folder) {
    const InternationalString text(u"Zone 1 \u00e9t\u00e9 \u0416 \u2192 \u6e29\u5ea6 \U0001F525 end");
    const std::string utf8 = text.toUtf8();
    writeBytes(folder / "mixed-widths.utf8", Bytes(utf8.begin(), utf8.end()));
    Bytes units;
    for (const char16_t unit : text) {
        units.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        units.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    writeBytes(folder / "mixed-widths.utf16le", units);
}

// Formats of texts with values as translated tables hold them (the program only reads
// them): a choice byte (bit 0: numbered inserts; bits 1-3: how many values), the pool
// indexes of the values (0 a text, 1 a narrow text, 2 an int, 3 a negative 64-bit
// integer, 4 the largest unsigned, 5 a double, 6 a character, 7 a null text, 8 a byte),
// then the format.
void writeMessageFormats(const fs::path& folder) {
    const auto write = [&folder](const char* name, bool inserts, const Bytes& values, const std::string& format) {
        Bytes bytes{static_cast<std::uint8_t>((inserts ? 1 : 0) | values.size() << 1)};
        bytes.insert(bytes.end(), values.begin(), values.end());
        bytes.insert(bytes.end(), format.begin(), format.end());
        writeBytes(folder / name, bytes);
    };
    write("printf-every-kind", false, {0, 1, 2, 3, 4, 5, 6},
          "%-12s|%10.4s|%+05d|%lld|%llX|%-+12.3e|%c|%%");
    write("inserts", true, {0, 2, 5}, "Detector %1!s! at address %2!04d!%nflow %3!.1f! %% (%1)%0ignored");
}

// BACnet values as a device sends them: every primitive kind under its application tag,
// the same kinds under context tags (one with an extended tag number) inside an opening
// and closing tag, and a long character string with a two-octet length.
// Frames of each builder, as the Frames target reads them: a byte choosing the builder
// (0 packet, 1 device, 2 logical, 3 event; 4 added for one frame in a byte vector), then
// the frames. The addresses take both the short and the long form.
void writeFrames(const fs::path& folder) {
    AddressType shortAddress;
    shortAddress.setGroupAddress(1);
    shortAddress.setNodeAddress(2);
    shortAddress.setSubNodeAddress(3);
    shortAddress.setDeviceAddress(133);
    AddressType longAddress = shortAddress;
    longAddress.setDeviceAddress(5000);
    longAddress.setSubDeviceAddress(2);
    AddressType networkAddress = shortAddress;
    networkAddress.setNetworkAddress(200);
    const TypeVer deviceType(0x0102, VersionType(1, 2, 3));

    const auto write = [&folder](const char* name, std::uint8_t choice, FrameBuilder& builder,
                                 const std::vector<std::pair<const VMessageHeader*, Bytes>>& frames) {
        SendStream output;
        output << choice;
        for (const auto& [header, payloadBytes] : frames) {
            SendStream payload;
            payload.appendData(payloadBytes);
            builder.addFrame(payload, *header, output);
        }
        writeBytes(folder / name, *output.getData(-1, false));
    };
    SimplePacketFramer packets;
    const PacketHdr status(0x1234);
    const PacketHdr empty(0x0001);
    write("packet-stream", 0, packets, {{&status, {0xAA, 0xBB, 0xCC}}, {&empty, {}}, {&status, pattern(40, 3)}});
    DeviceFrameBuilder devices;
    const DeviceFrameHeader shortDevice(0, shortAddress, deviceType);
    const DeviceFrameHeader longDevice(0, longAddress, deviceType);
    write("device-stream", 1, devices, {{&shortDevice, pattern(12, 1)}, {&longDevice, {}}});
    LogicalFrameBuilder logicals;
    const LogicalFrameHeader site(shortAddress, deviceType, InternationalString(u"AB"));
    const LogicalFrameHeader network(networkAddress, deviceType, InternationalString(u"WXYZ"));
    write("logical-stream", 2, logicals, {{&site, {0x01}}, {&network, pattern(8, 5)}});
    EventFramer events;
    write("event-stream", 3, events, {{&status, pattern(16, 9)}, {&empty, {0x00}}});

    Bytes packetVector{0x10, 0x20};
    packets.addFrame(packetVector, status);
    packetVector.insert(packetVector.begin(), 4);
    writeBytes(folder / "packet-vector", packetVector);
    Bytes logicalVector = pattern(6, 2);
    logicals.addFrame(logicalVector, network);
    logicalVector.insert(logicalVector.begin(), 6);
    writeBytes(folder / "logical-vector", logicalVector);
}

void writeBacnetTags(const fs::path& folder) {
    using namespace BacnetSerialization;
    const auto write = [&folder](const char* name, const std::function<void(SendStream&)>& encode) {
        SendStream stream;
        encode(stream);
        writeBytes(folder / name, *stream.getData(-1, false));
    };
    TimeType noon;
    noon.setTimeOnly(12 * 3600 + 30 * 60 + 15);
    noon.setMilliSeconds(250);
    write("application-kinds", [&noon](SendStream& s) {
        encodeApplicationBoolean(s, true);
        encodeApplicationUnsigned(s, 65536);
        encodeApplicationSigned(s, -100000);
        encodeApplicationReal(s, 21.5F);
        encodeApplicationDouble(s, -0.125);
        encodeApplicationOctetString(s, {0x00, 0x7F, 0xFF});
        encodeApplicationCharacterString(s, u"Zone 1", kCharacterSetAnsi);
        encodeApplicationCharacterString(s, u"D\u00e9tecteur \u0416", kCharacterSetUcs2);
        encodeApplicationBitstring(s, {true, false, true, true, false, false, false, false, true});
        encodeApplicationEnumerated(s, 3);
        encodeApplicationDate(s, DateOnlyType(24, 12, 2026));
        encodeApplicationTime(s, noon);
        encodeApplicationObjectId(s, BacnetObjectId(8, 1234));
    });
    write("context-kinds-in-a-list", [&noon](SendStream& s) {
        BacnetOpeningTag(3).serialize(s);
        encodeContextBoolean(s, 0, false);
        encodeContextUnsigned(s, 1, 300);
        encodeContextSigned(s, 2, -2);
        encodeContextReal(s, 3, 0.5F);
        encodeContextDouble(s, 4, 1e300);
        encodeContextOctetString(s, 5, {0x01});
        encodeContextCharacterString(s, 6, u"AB", kCharacterSetAnsi);
        encodeContextBitstring(s, 7, {});
        encodeContextEnumerated(s, 8, 0xFFFFFFFF);
        encodeContextDate(s, 9, DateOnlyType(1, 1, 1900));
        encodeContextTime(s, 10, noon);
        encodeContextObjectId(s, 11, BacnetObjectId(1, 5));
        encodeContextUnsigned(s, 20, 5);
        BacnetOpeningTag(20).serialize(s);
        BacnetClosingTag(20).serialize(s);
        BacnetClosingTag(3).serialize(s);
    });
    write("long-character-string", [](SendStream& s) {
        encodeApplicationCharacterString(s, InternationalString(300, u'x'), kCharacterSetAnsi);
        encodeApplicationUnsigned(s, 1);
    });
}

// BACnet event records for BacnetEventRecords: a run of records of every kind the target's
// family knows (extras context tagged, enclosed, none) and of an unknown event id with a
// constructed extra value; a record cut short in its extras; a sequence number in the
// longer form of its length.
void writeBacnetEventRecords(const fs::path& folder) {
    using namespace BacnetSerialization;
    const auto header = [](SendStream& s, std::uint32_t sequenceNumber, std::uint32_t eventId) {
        encodeApplicationUnsigned(s, sequenceNumber);
        encodeApplicationDate(s, DateOnlyType(24, 12, 2026));
        TimeType time;
        time.setTimeOnly(13 * 3600 + 45 * 60 + 7);
        encodeApplicationTime(s, time);
        encodeApplicationObjectId(s, BacnetObjectId(8, 1234));
        encodeApplicationEnumerated(s, eventId);
    };
    SendStream run;
    header(run, 1, 1);
    encodeContextUnsigned(run, 3, 77);
    encodeContextBoolean(run, 3, true);
    header(run, 2, 2);
    BacnetOpeningTag(2).serialize(run);
    encodeApplicationUnsigned(run, 5);
    encodeApplicationBoolean(run, true);
    encodeApplicationBoolean(run, false);
    BacnetClosingTag(2).serialize(run);
    header(run, 3, 3);
    header(run, 0x12345678, 99);
    encodeContextUnsigned(run, 0, 1);
    BacnetOpeningTag(0).serialize(run);
    encodeContextSigned(run, 0, -4);
    BacnetClosingTag(0).serialize(run);
    const Bytes records = *run.getData(-1, false);
    writeBytes(folder / "records", records);

    SendStream cut;
    header(cut, 4, 1);
    encodeContextUnsigned(cut, 3, 1000);
    const Bytes whole = *cut.getData(-1, false);
    writeBytes(folder / "cut-in-extras", Bytes(whole.begin(), whole.end() - 1));

    SendStream longer;
    longer << std::uint8_t{0x25} << std::uint8_t{0x01} << std::uint8_t{0x09};
    encodeApplicationDate(longer, DateOnlyType(1, 1, 1990));
    encodeApplicationTime(longer, TimeType());
    encodeApplicationObjectId(longer, BacnetObjectId(0, 0));
    encodeApplicationEnumerated(longer, 3);
    writeBytes(folder / "long-sequence-number", *longer.getData(-1, false));
}

// BACnet property values for the parameters of BacnetPropertyValues: the kind's index in
// its list, the flags (applied, application tagged; one context tagged) and a value of
// that kind as a device sends it, arrays as a plain list and as enclosed elements.
void writeBacnetPropertyValues(const fs::path& folder) {
    using namespace BacnetSerialization;
    const std::vector<const AbstractParamInfo*> kinds = orv::fuzz::bacnet::ParamKinds::get().all();
    const auto indexOf = [&kinds](const AbstractParamInfo& info) {
        return static_cast<std::uint8_t>(std::find(kinds.begin(), kinds.end(), &info) - kinds.begin());
    };
    const auto write = [&folder, &indexOf](const char* name, const AbstractParamInfo& kind, std::uint8_t flags,
                                           const std::function<void(SendStream&)>& encode) {
        SendStream stream;
        stream << indexOf(kind) << flags;
        encode(stream);
        writeBytes(folder / name, *stream.getData(-1, false));
    };
    constexpr std::uint8_t kApplied = 0x01;
    const orv::fuzz::bacnet::ParamKinds& k = orv::fuzz::bacnet::ParamKinds::get();
    TimeType start;
    start.setTimeOnly(6 * 3600 + 30 * 60);
    write("bool", k.flag, kApplied, [](SendStream& s) { encodeApplicationBoolean(s, true); });
    write("unsigned", k.count, kApplied, [](SendStream& s) { encodeApplicationUnsigned(s, 42); });
    write("unsigned-context-2", k.count, kApplied | 0x02 | (2 << 4), [](SendStream& s) {
        encodeContextUnsigned(s, 2, 42);
    });
    write("object-id", k.object, kApplied, [](SendStream& s) { encodeApplicationObjectId(s, BacnetObjectId(8, 1234)); });
    write("enumerated", k.state, kApplied, [](SendStream& s) { encodeApplicationEnumerated(s, 3); });
    write("text", k.label, kApplied, [](SendStream& s) {
        encodeApplicationCharacterString(s, u"Zone \u0416", kCharacterSetUcs2);
    });
    write("text-from-octets", k.label, kApplied, [](SendStream& s) { encodeApplicationOctetString(s, {0x00, 0x1A, 0xFF}); });
    write("real", k.level, kApplied, [](SendStream& s) { encodeApplicationReal(s, 21.5F); });
    write("signed", k.offset, kApplied, [](SendStream& s) { encodeApplicationSigned(s, -10); });
    write("date", k.serviced, kApplied, [](SendStream& s) { encodeApplicationDate(s, DateOnlyType(24, 12, 2026)); });
    write("time-of-day", k.start, kApplied, [&start](SendStream& s) { encodeApplicationTime(s, start); });
    write("bits", k.zones, kApplied, [](SendStream& s) {
        encodeApplicationBitstring(s, {true, false, true, false, false, true, false, true, true, true, true, true});
    });
    write("ip-address", k.address, kApplied, [](SendStream& s) {
        encodeApplicationCharacterString(s, u"192.168.1.20", kCharacterSetAnsi);
    });
    write("unknown-version", k.version, kApplied, [](SendStream& s) {
        encodeApplicationCharacterString(s, u"??.??.??", kCharacterSetAnsi);
    });
    write("array-list", k.counts, kApplied, [](SendStream& s) {
        encodeApplicationUnsigned(s, 1);
        encodeApplicationUnsigned(s, 2);
        BacnetClosingTag(3).serialize(s);
    });
    write("array-enclosed", k.counts, kApplied, [](SendStream& s) {
        for (std::uint8_t i = 0; i < 2; ++i) {
            BacnetOpeningTag(i).serialize(s);
            encodeContextUnsigned(s, 0, 5U + i);
            BacnetClosingTag(i).serialize(s);
        }
        BacnetClosingTag(3).serialize(s);
    });
}

// Message packers: each sample message and the sample element's configuration stream, as
// the sample writes them.
void writeMessagePackers(const fs::path& folder) {
    for (const auto& [name, seed] : orv::fuzz::PackerSample::get().seeds()) {
        writeBytes(folder / name, seed);
    }
}

// Primitive device fields: per field, its index byte, then what the field writes back after
// reading a byte pattern, the pattern ending in a zero byte (a text that fits), and zero bytes.
void writePrimitiveFields(const fs::path& folder) {
    const auto& fields = orv::fuzz::PrimitiveFields::get();
    for (std::size_t index = 0; index < fields.fields.size(); ++index) {
        const auto& field = fields.fields[index];
        const auto size = static_cast<std::size_t>(field.serializer->getSizeOf());
        const Bytes full = pattern(size, static_cast<std::uint8_t>(0x31 + index));
        Bytes ended = full;
        ended.back() = 0;
        const Bytes zero(size, 0);
        const std::pair<const char*, const Bytes&> reads[] = {{"_pattern", full}, {"_ended", ended}, {"_zero", zero}};
        for (const auto& [suffix, read] : reads) {
            RecvStream in(read);
            const std::unique_ptr<VParam> param = field.createParam(fields);
            SendStream out;
            if (!field.serializer->deserializeParam(in, *param) || !field.serializer->serializeParam(out, *param, false)) {
                continue;
            }
            Bytes seed{static_cast<std::uint8_t>(index)};
            out.flushTo(seed);
            writeBytes(folder / (std::to_string(index) + suffix), seed);
        }
    }
}

// Event records of the sample event packer: one whole, two in a run, one cut short inside
// its time stamp and one whose level the event refuses; extended configuration packets:
// the detector's number, an unknown number, and a packet cut short.
void writeEventRecords(const fs::path& folder) {
    using event_records::SampleRecord;
    const auto seed = [](std::uint8_t choice, const std::vector<Bytes>& parts) {
        Bytes bytes{choice};
        for (const Bytes& part : parts) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
        return bytes;
    };
    const Bytes record = SampleRecord{42, 1797573906, 17, 12, 2}.bytes();
    writeBytes(folder / "record", seed(0, {record}));
    writeBytes(folder / "two-records", seed(0, {record, SampleRecord{43, 0, 100, 65535, 0}.bytes()}));
    writeBytes(folder / "cut-short", seed(0, {Bytes(record.begin(), record.begin() + 6)}));
    writeBytes(folder / "refused-level", seed(0, {SampleRecord{44, 1797573906, 101, 1, 1}.bytes()}));
    const auto number = static_cast<std::uint8_t>(event_records::kSensitivityNumber);
    writeBytes(folder / "config-known", seed(1, {{2, number, 200}}));
    const auto unknown = static_cast<std::uint8_t>(number + 1);
    writeBytes(folder / "config-unknown-and-short", seed(1, {{2, unknown, 9}, {1, number}}));
}


// Configuration streams over the structure tests' catalogue, after a choice byte (0 the
// loader, 1 the logical reader): a network with a loop, a detector and a masked sounder;
// the same with a device of a version the catalogue lacks and one of an unknown type; and
// a site holding a site with a network.
void writeConfigStreams(const fs::path& folder) {
    using namespace structure_test;
    const TestCatalogue catalogue;
    const auto seed = [](std::uint8_t choice, const SendStream& stream) {
        Bytes bytes{choice};
        RecvStream copy(stream, -1);
        bytes.insert(bytes.end(), copy.getRawDataPtr(), copy.getRawDataPtr() + copy.getSize());
        return bytes;
    };
    std::unique_ptr<FireSystemElement> network = catalogue.make(kNetworkType, networkAddress(1), 1);
    std::unique_ptr<FireSystemElement> loop = catalogue.make(kLoopType, loopAddress(1, 1), 2);
    loop->addChild(deviceAddress(1, 1, 1), catalogue.make(kDetectorType, {}, 3));
    std::unique_ptr<FireSystemElement> sounder = catalogue.make(kSounderType, {}, 4);
    dynamic_cast<OfflineState&>(*sounder->getState()).setMasked(true);
    loop->addChild(deviceAddress(1, 1, 2), std::move(sounder));
    network->addChild(loopAddress(1, 1), std::move(loop));
    SendStream tree;
    DataTransferSerializer(tree, *network).serialize();
    writeBytes(folder / "network", seed(0, tree));

    SendStream oddDevices;
    DataTransferSerializer(oddDevices, *network).serialize();
    const auto appendFrame = [&oddDevices](const TypeVer& type, const AddressType& address) {
        SendStream empty;
        DeviceFrameBuilder().addFrame(empty, DeviceFrameHeader(0, address, type), oddDevices);
    };
    appendFrame(TypeVer(kSounderType, VersionType(9, 0, 0)), deviceAddress(1, 1, 5));
    appendFrame(TypeVer(4242, VersionType(1, 0, 0)), deviceAddress(1, 1, 6));
    writeBytes(folder / "odd-versions", seed(0, oddDevices));

    std::unique_ptr<FireSystemElement> site = catalogue.make(kSiteType, {});
    std::unique_ptr<FireSystemElement> subSite = catalogue.make(kSiteType, {});
    AddressType networkOnSite = networkAddress(1);
    networkOnSite.setSiteAddress(subSite->getAddress().getSiteAddress());
    subSite->addChild(networkOnSite, catalogue.make(kNetworkType, {}, 5));
    const AddressType subSiteAddress = subSite->getAddress();
    site->addChild(subSiteAddress, std::move(subSite));
    SendStream sites;
    LogicalSerializer(sites, *site).serialize();
    writeBytes(folder / "sites", seed(1, sites));
}

// Configuration files saved by BrowserStructureStorage over the structure tests' catalogue:
// a network tree with user data, the same without, and one whose configuration lies in a
// nested storage marked by a "Type" stream.
void writeConfigFiles(const fs::path& folder) {
    const structure_test::TestCatalogue catalogue;
    std::unique_ptr<FireSystemElement> network =
        catalogue.make(structure_test::kNetworkType, structure_test::networkAddress(1), 11);
    std::unique_ptr<FireSystemElement> loop =
        catalogue.make(structure_test::kLoopType, structure_test::loopAddress(1, 2), 22);
    loop->addChild(catalogue.make(structure_test::kDetectorType, structure_test::deviceAddress(1, 2, 5), 505));
    loop->addChild(catalogue.make(structure_test::kSounderType, structure_test::deviceAddress(1, 2, 9), 909));
    network->addChild(std::move(loop));
    AddressType detector;
    detector.setGroupAddress(2);
    detector.setNodeAddress(5);
    const std::vector<UserDataRecord> userData = {{detector, 0xA1B2C3D4u}};
    const std::vector<std::pair<const char*, const std::vector<UserDataRecord>*>> files = {{"site.orv", &userData},
                                                                                        {"bare.orv", nullptr}};
    for (const auto& [name, records] : files) {
        fs::remove(folder / name);
        BrowserStructureStorage(textOf(folder / name), nullptr).save(*network, records);
    }

    SendStream config;
    DataTransferSerializer(config, *network).serialize();
    const fs::path nested = folder / "nested.orv";
    fs::remove(nested);
    SStorageFile file(textOf(nested));
    if (failed(file.open(SStorageFile::createNew)) || failed(file.createDirectory(u"Panel")) ||
        failed(file.setCurrentDirectory(u"\\Panel\\"))) {
        throw std::runtime_error("cannot create " + nested.string());
    }
    SSSendStream(file, u"Type").appendData("P", 1);
    SSSendStream(file, u"Config") << config;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> writers = {
        {"Frames", writeFrames},
        {"CompoundFile", writeCompoundFiles}, {"Zip", writeZips},
        {"RegistryHive", writeHive},          {"ParamObjectXML", writeParamObjects},
        {"ObjectRecords", writeObjectRecords}, {"MessagePackers", writeMessagePackers},
        {"ParamText", writeParamTexts},       {"RecvStream", writeStreams},
        {"SettingsFile", writeSettingsFiles}, {"AccountsDocument", writeAccountsDocuments},
        {"RecoveryRecord", writeRecoveryRecords}, {"AdminArguments", writeAdminArguments},
        {"NetlinkAddresses", writeNetlinkAddressDumps}, {"PrimitiveSerializers", writePrimitiveFields}, {"BacnetTags", writeBacnetTags},
        {"BacnetPropertyValues", writeBacnetPropertyValues}, {"BacnetEventRecords", writeBacnetEventRecords},
        {"XMLDocument", writeXMLDocuments}, {"LanguageTable", writeLanguageTables},
        {"LoggingPreferences", writeLoggingPreferences}, {"TimeZoneRule", writeTimeZoneRules},
        {"StreamedValues", writeStreamedValues}, {"CheckedXMLFile", writeCheckedXMLFiles},
        {"LocaleFormats", writeLocaleFormats}, {"Utf8Text", writeUtf8Texts},
        {"MessageFormat", writeMessageFormats}, {"EventRecords", writeEventRecords},
        {"ConfigStream", writeConfigStreams},
        {"ConfigFile", writeConfigFiles}, {"DetectorInstallation", writeDetectorInstallations}};
    const char* writing = "";
    try {
        for (const auto& [name, write] : writers) {
            writing = name;
            fs::create_directories(corpus / name);
            write(corpus / name);
            std::printf("%s: written\n", name);
        }
    } catch (const BaseException& error) {
        std::fprintf(stderr, "the writer of %s raised: %s\n", writing, error.getMessageAsString().toUtf8().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
