#include "Utils/Model/Units/Dimension.h"

#include <stdexcept>

Dimension getUnderlyingDimensionOf(Dimension dimension) {
    if (dimension < DimensionLess || dimension > DimensionMax) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    switch (dimension) {
        case HiResPartsPerMillion_deprecated:
            return PartsPerMillion;
        case HiResPercentVolume_deprecated:
            return PercentVolume;
        case FlowPercent_deprecated:
            return PercentFlow;
        case PseudoLinearObscuration2_deprecated:
            return PseudoLinearObscuration;
        case Temperature2_deprecated:
            return Temperature;
        case HiResPartsPerBillion_deprecated:
            return PartsPerBillion;
        case FlowRate2_deprecated:
            return FlowRate;
        default:
            return dimension;
    }
}
