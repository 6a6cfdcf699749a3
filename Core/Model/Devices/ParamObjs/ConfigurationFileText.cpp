#include "Core/Model/Devices/ParamObjs/ConfigurationFileText.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/SStorage/SStorageFile.h"

InternationalString configurationFileText(std::uint32_t stringId, const SStorageFile& file) {
    InternationalString fileName;
    file.getSystemFilename(fileName);
    const InternationalString format = loadStringFromResourceId(static_cast<std::int32_t>(stringId));
    InternationalString text;
    const auto args = makeFormatArgs(fileName);
    if (format.empty() || !formatPrintf(format, args, text)) {
        text = u"'" + fileName + u"'";
    }
    return text;
}
