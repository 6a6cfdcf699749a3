// Parameter objects in XML: the input is a whole document, read as the program reads a
// configuration file: walked from its root by ParamObjectXMLDeserializer with a schema of
// the main parameter kinds, nested object arrays and a parameter standing alone at top
// level (orv::fuzz::SampleSchema). What was read is written out again.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/SampleSchema.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/XML/XMLFileWalker.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orv::fuzz::SampleSchema& schema = orv::fuzz::SampleSchema::get();
    try {
        const XMLFileWalker walker(std::vector<std::uint8_t>(data, data + size));
        ParamObjectXMLDeserializer reader({&schema.sample, &schema.level});
        walker.walk(reader);
        const ParamObjectXMLSerializer writer;
        for (ParamObject* object : reader.getParamObjects(schema.sample)) {
            writer.serializeParamObject(*object);
        }
        for (const std::unique_ptr<AbstractParam>& param : reader.takeObjects(schema.level)) {
            writer.serializeVParamOnly(dynamic_cast<const VParam&>(*param));
        }
    } catch (const BaseException&) {
        // A document the walker refuses is reported, as the program reports it.
    }
    return 0;
}
