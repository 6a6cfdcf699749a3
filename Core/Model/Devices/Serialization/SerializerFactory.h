#pragma once

#include <memory>

class DataTransferSerializer;
class DepthFirstTreeIterator;
class FireSystemElement;
class LoaderDeserializer;
class RecvStream;
class SendStream;

// Chooses the serializer and deserializer classes of a model's configuration files, so
// that a device family can add its own processing while the file layout stays the same.
// The model infos of the view models implement it.
class SerializerFactory {
public:
    virtual ~SerializerFactory() = default;

    // A serializer that writes the tree below root into stream; the caller owns it.
    virtual std::unique_ptr<DataTransferSerializer> createSerializer(SendStream& stream,
                                                                     const FireSystemElement& root) const = 0;
    // A deserializer that reads a tree written with that file format version.
    virtual std::unique_ptr<LoaderDeserializer> createDeserializer(RecvStream& stream, unsigned version) const = 0;
    // A depth-first walk of the tree below root (root included).
    virtual std::unique_ptr<DepthFirstTreeIterator> createTreeIterator(FireSystemElement& root) const;

protected:
    SerializerFactory() = default;
    SerializerFactory(const SerializerFactory&) = default;
    SerializerFactory& operator=(const SerializerFactory&) = default;
};
