#include "Utils/Model/VParam/VParamVisitor.h"

VParamVisitor::~VParamVisitor() = default;

const VParamVisitor::Visited* VParamVisitor::frameOf(const void* object) const {
    const Visited* frame = m_pVisited;
    if (frame == nullptr) {
        return nullptr;
    }
    const bool isVisited = frame->object == object || frame->general == object ||
                           frame->asInteger == object || frame->asDuration == object ||
                           frame->asVersion == object;
    return isVisited ? frame : nullptr;
}

void VParamVisitor::visitGeneralOf(const void* object) {
    if (const Visited* frame = frameOf(object)) {
        visitVParam(*frame->general);
    }
}

void VParamVisitor::visitIntegerOf(const void* object) {
    const Visited* frame = frameOf(object);
    if (frame != nullptr && frame->asInteger != nullptr) {
        visitIntegerParam(*frame->asInteger);
    } else {
        visitGeneralOf(object);
    }
}

void VParamVisitor::visitVParam(VParam&) {}

void VParamVisitor::visitAddressParam(BaseAddressParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitAlphaColorParam(AlphaColorParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitBoolParam(BoolParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitBitVectorParam(BitVectorParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitTimeParam(TimeParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitDateOnlyParam(DateOnlyParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitDoubleParam(DoubleParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitIntegerParam(IntegerParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitUnsignedIntegerParam(UnsignedIntegerParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitIpAddressParam(IPAddressParam& param) { visitIntegerOf(&param); }
void VParamVisitor::visitStringParam(StringParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitDurationParam(BaseDurationParam& param) { visitIntegerOf(&param); }
void VParamVisitor::visitVersionParam(VersionParam& param) { visitGeneralOf(&param); }
void VParamVisitor::visitEnumParam(EnumParam& param) { visitIntegerOf(&param); }
void VParamVisitor::visitKey128BitParam(Key128BitParam& param) { visitGeneralOf(&param); }

void VParamVisitor::visitTimeOfDayParam(TimeOfDayParam& param) {
    const Visited* frame = frameOf(&param);
    if (frame != nullptr && frame->asDuration != nullptr) {
        visitDurationParam(*frame->asDuration);
    } else {
        visitGeneralOf(&param);
    }
}

void VParamVisitor::visitVersionAndBuildParam(VersionAndBuildParam& param) {
    const Visited* frame = frameOf(&param);
    if (frame != nullptr && frame->asVersion != nullptr) {
        visitVersionParam(*frame->asVersion);
    } else {
        visitGeneralOf(&param);
    }
}
