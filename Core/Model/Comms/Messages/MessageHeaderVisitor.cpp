#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"

MessageHeaderVisitor::~MessageHeaderVisitor() = default;

void MessageHeaderVisitor::visitDeviceFrameHeader(const DeviceFrameHeader& /*header*/) {}
