#include "Utils/Model/AppSettings/SettingsValueCheck.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/XML/XMLNode.h"

#include <memory>
#include <string_view>

namespace {

// The schema's first description of that serialization name, as the reader matches them.
const AbstractParamInfo* findDeclaration(const ObjectClassInfo& schema, std::u16string_view name) {
    if (const AbstractParamInfoList* infos = schema.getParamList()) {
        for (const AbstractParamInfo* info : *infos) {
            const char16_t* serializationName = info != nullptr ? info->getSerializationName() : nullptr;
            if (serializationName != nullptr && name == serializationName) {
                return info;
            }
        }
    }
    return nullptr;
}

// Whether the setting can read the text the way the reader will read it.
bool isReadable(const ObjectClassInfo& schema, const AbstractParamInfo& info, const char16_t* text) {
    const std::unique_ptr<AbstractParam> param = info.createAbsParam();
    auto* value = dynamic_cast<VParam*>(param.get());
    if (value == nullptr) {
        return true;  // nothing of this kind reads a value text
    }
    try {
        schema.deserializeParamFromString(*value, text != nullptr ? text : u"");
    } catch (const RangeException&) {
        return true;  // read, and out of range: the reader's to report
    } catch (const BaseException&) {
        return false;
    }
    return true;
}

void logRemoved(const char16_t* name, const char16_t* text) {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"AppSettings");
    if (logger->isErrorEnabled()) {
        logger->logVARGS(VLogger::Error, u"removeUnreadableSettingValues", __LINE__,
                         u"Unreadable value of setting %s ignored: %s", name, text != nullptr ? text : u"");
    }
}

}  // namespace

std::size_t removeUnreadableSettingValues(XMLNode& group, const ObjectClassInfo& schema) {
    std::size_t removed = 0;
    for (int i = group.getChildCount() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<XMLNode*>(group.getChildAt(i));
        const char16_t* name = child != nullptr ? child->getAttribute(ParamObjectXMLSerializer::getNameString()) : nullptr;
        const AbstractParamInfo* info = name != nullptr ? findDeclaration(schema, name) : nullptr;
        if (info == nullptr) {
            continue;
        }
        if (const auto* array = dynamic_cast<const ArrayParamInfo*>(info)) {
            info = &array->getDefaultParamInfo();  // each element is stored under the array's name
        }
        if (const auto* nested = dynamic_cast<const ObjectClassInfo*>(info)) {
            removed += removeUnreadableSettingValues(*child, *nested);
            continue;
        }
        const char16_t* text = child->getAttribute(ParamObjectXMLSerializer::getValueString());
        if (!isReadable(schema, *info, text)) {
            logRemoved(name, text);
            group.removeChildAt(i);
            ++removed;
        }
    }
    return removed;
}
