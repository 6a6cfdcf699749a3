#include "Utils/Model/VParam/ParamTexts.h"

InternationalString loadParamText(int number) {
    if (number == 0) {
        return {};
    }
    return {};
}
