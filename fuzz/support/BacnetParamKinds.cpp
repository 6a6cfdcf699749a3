#include "fuzz/support/BacnetParamKinds.h"

#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"

namespace orv::fuzz::bacnet {

namespace {

constexpr std::uint32_t attribute(VParamInfo::ParamAttribute bit) {
    return VParamInfo::attributeMask(bit);
}

}  // namespace

ParamKinds::ParamKinds()
    : flag(1, false, 0, 0, u"Flag", false, false),
      count(2, 0, 0, 0, u"Count", 0U, 0, 1000),
      object(3, 0, 0, 0, u"Object", attribute(BacnetParamAttributes::BacnetObjectIdType), 0, 0xFFFFFFFF),
      state(4, 0, 0, 0, u"State", attribute(BacnetParamAttributes::BacnetEnumeratedType), 0, 20),
      label(5, 0, 0, u"Label", false, false, 0, 40, nullptr),
      level(6, 0.0, 0, 0, u"Level", false, false, -100.0, 100.0),
      offset(7, 0, 0, 0, u"Offset", false, false, -1000, 1000),
      serviced(8, 0, 0, u"Serviced", false, false, true, false),
      start(9, 0, 0, 0, u"Start", 0U, 0U, 1, 0, 86399),
      zones(10, 0, 0, 12, u"Zones", false, false),
      address(11, "0.0.0.0", 0, 0, u"Address", false, false),
      version(12, 0, 0, u"Version", false, false),
      counts(count, 0, 0, 8) {}

std::vector<const AbstractParamInfo*> ParamKinds::all() const {
    return {&flag, &count, &object, &state, &label, &level, &offset, &serviced, &start, &zones, &address, &version,
            &counts};
}

const ParamKinds& ParamKinds::get() {
    static const ParamKinds kinds;
    return kinds;
}

}  // namespace orv::fuzz::bacnet
