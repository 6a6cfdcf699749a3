#include "Utils/Model/VParam/VParamInfoVisitor.h"

VParamInfoVisitor::~VParamInfoVisitor() = default;

const VParamInfoVisitor::Visited* VParamInfoVisitor::frameOf(const void* object) const {
    const Visited* frame = m_pVisited;
    if (frame == nullptr) {
        return nullptr;
    }
    const bool isVisited = frame->object == object || frame->general == object ||
                           frame->asInteger == object || frame->asVersion == object;
    return isVisited ? frame : nullptr;
}

void VParamInfoVisitor::visitGeneralOf(const void* object) {
    if (const Visited* frame = frameOf(object)) {
        visitVParamInfo(*frame->general);
    }
}

void VParamInfoVisitor::visitIntegerOf(const void* object) {
    const Visited* frame = frameOf(object);
    if (frame != nullptr && frame->asInteger != nullptr) {
        visitIntegerVParamInfo(*frame->asInteger);
    } else {
        visitGeneralOf(object);
    }
}

void VParamInfoVisitor::visitVParamInfo(const VParamInfo&) {}

void VParamInfoVisitor::visitAddressVParamInfo(const BaseAddressParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitAlphaColorParamInfo(const AlphaColorParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitBoolVParamInfo(const BoolParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitTimeVParamInfo(const TimeParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitDateOnlyVParamInfo(const DateOnlyParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitDoubleVParamInfo(const DoubleParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitIntegerVParamInfo(const IntegerParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitUnsignedIntegerVParamInfo(const UnsignedIntegerParamInfo& info) {
    visitGeneralOf(&info);
}
void VParamInfoVisitor::visitStringVParamInfo(const StringParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitVersionVParamInfo(const VersionParamInfo& info) { visitGeneralOf(&info); }
void VParamInfoVisitor::visitRawBufferParamInfo(const RawBufferParamInfo& info) { visitGeneralOf(&info); }

void VParamInfoVisitor::visitDurationVParamInfo(const BaseDurationParamInfo& info) { visitIntegerOf(&info); }
void VParamInfoVisitor::visitEnumVParamInfo(const EnumParamInfo& info) { visitIntegerOf(&info); }

void VParamInfoVisitor::visitVersionAndBuildVParamInfo(const VersionAndBuildParamInfo& info) {
    const Visited* frame = frameOf(&info);
    if (frame != nullptr && frame->asVersion != nullptr) {
        visitVersionVParamInfo(*frame->asVersion);
    } else {
        visitGeneralOf(&info);
    }
}
