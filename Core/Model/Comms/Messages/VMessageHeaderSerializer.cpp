#include "Core/Model/Comms/Messages/VMessageHeaderSerializer.h"

VMessageHeaderSerializer::~VMessageHeaderSerializer() = default;
