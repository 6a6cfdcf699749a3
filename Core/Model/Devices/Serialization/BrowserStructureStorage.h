#pragma once

#include "Core/Model/Devices/Serialization/UserDataRecord.h"
#include "Core/Model/Devices/Serialization/VFile.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataTransferSerializer;
class FireSystemElement;
class LoaderDeserializer;
class RecvStream;
class SendStream;
class SerializerFactory;

// Keeps one configuration of a device network, a tree of elements, in a compound file:
// the offline configuration that the user opens, edits and saves. The file holds three
// streams in its root storage: "ConfigUserData" (only when user data is given: a 16-bit
// record count, then per record the address and a 32-bit value), "Config" (the tree as
// device frames from a data-transfer serializer, depth first from the root) and
// "Version" (32-bit format version, 1). Numbers are little-endian.
//
// A save never leaves a half-written configuration behind: everything is serialized in
// memory first, the new file is built under a temporary name in the same folder and only
// a complete one is renamed over the old file. Whatever fails, the old file stays as it
// was and the caller gets a DeviceSaveException.
//
// The file stays open, and locked against other programs, from load or save until the
// object goes. One thread at a time.
class BrowserStructureStorage {
public:
    // The factory (not owned, may be null) chooses the serializer classes.
    BrowserStructureStorage(const InternationalString& fileName, const SerializerFactory* factory);
    virtual ~BrowserStructureStorage();
    BrowserStructureStorage(const BrowserStructureStorage&) = delete;
    BrowserStructureStorage& operator=(const BrowserStructureStorage&) = delete;

    // The root of the tree read from the file, owned by the caller, with nothing dirty.
    // Fills userData (when given) from the file's user data; a file without any leaves
    // it as it was. Raises DeviceLoadException; no part of a tree survives a failure.
    std::unique_ptr<FireSystemElement> load(std::vector<UserDataRecord>* userData);
    // Writes the tree below root, and the user data when given, replacing the file.
    // Raises DeviceSaveException.
    void save(FireSystemElement& root, const std::vector<UserDataRecord>* userData);

    // Whether load could open the file for reading only.
    bool isReadOnly() const { return m_readOnly; }
    // The format version read by the last load; 0 before, or when the file has none.
    std::uint32_t getFileVersion() const { return m_fileVersion; }

    // The format version that save writes.
    static constexpr std::uint32_t kFileVersion = 1;

protected:
    // The factory's deserializer for the stream and the file's version, or a
    // LoaderDeserializer without model info.
    virtual std::unique_ptr<LoaderDeserializer> createDeserializer(RecvStream& stream);
    // The factory's serializer, or a DataTransferSerializer over the whole tree.
    virtual std::unique_ptr<DataTransferSerializer> createSerializer(SendStream& stream, FireSystemElement& root);

private:
    struct SavedStreams;

    // Save.
    void serializeToMemory(FireSystemElement& root, const std::vector<UserDataRecord>* userData,
                           SavedStreams& streams);
    HRESULT replaceFile(const SavedStreams& streams);
    static HRESULT writeTemporaryFile(const InternationalString& path, const SavedStreams& streams,
                                      std::unique_ptr<VFile>& written);
    static HRESULT writeStreamToSSFile(VFile& file, const SendStream& content, const char16_t* name);
    [[noreturn]] void throwSaveFailure(HRESULT result) const;

    // Load.
    void readFileVersion();
    void readUserData(std::vector<UserDataRecord>& userData);
    void locateConfig();
    std::unique_ptr<FireSystemElement> readConfig(HRESULT& result);
    HRESULT readFromSSFileToStream(const char16_t* name, std::unique_ptr<RecvStream>& stream);

    const SerializerFactory* m_pFactory;
    std::uint32_t m_fileVersion = 0;
    InternationalString m_fileName;
    std::unique_ptr<VFile> m_pFile;
    bool m_readOnly = false;
};
