#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"

SimplePacketFramer::SimplePacketFramer() = default;

SimplePacketFramer::~SimplePacketFramer() = default;
