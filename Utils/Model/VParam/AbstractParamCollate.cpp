#include "Utils/Model/VParam/AbstractParam.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"

InternationalString AbstractParam::collateParameterAndException(const BaseException& exception,
                                                                const AbstractParam& param) {
    const InternationalString name(param.getAbsParamInfo().getName());
    if (name.empty()) {
        return exception.getMessageAsString();
    }
    return name + u": " + exception.getMessageAsString();
}
