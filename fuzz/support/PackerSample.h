#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::fuzz {

// The message packers the MessagePackers target reads with, registered in the packer
// registry when the sample is first used: four messages whose fields cover every field
// converter kind of the packer base, each into a parameter of the packer element.
//   4201 integers: INT8, UINT8, INT16, UINT16, INT32, UINT32, an 8-bit enumeration, a bool
//        byte and two bits (one inverted) of a 16-bit flags field
//   4202 values:   VFIXED / 10, VTIME as a duration and as a time of day, VDATE, VPIN, a
//        node id and a 32-bit float
//   4203 texts:    a wide character array of 8 units, an ASCII array of 12 bytes and a
//        counted text (16-bit unit count, then the units)
//   4204 stamps:   a version, a time stamp and an address
class PackerSample {
public:
    static constexpr std::array<std::uint16_t, 4> messageIds{4201, 4202, 4203, 4204};

    static const PackerSample& get();

    // The element class whose parameters the packers fill; its messages are the four, in order.
    const ElementClassInfo& elementClass() const { return *m_elementClass; }

    // The target's input forms: a byte choosing a message (0 to 3, by its place in
    // messageIds) or the element's framed configuration stream (4), then the bytes.
    static constexpr std::uint8_t elementStream = 4;
    // Named seeds in those forms, written from an element with a value in every parameter:
    // each message, the element's stream as written, the stream with a filler and an
    // unexpected message inserted, and the stream cut short.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds() const;

private:
    PackerSample();

    StringArrayMapper m_modes{StringMapper::StringList{u"Off", u"Low", u"High"}};
    std::unique_ptr<ElementClassInfo> m_elementClass;
};

}  // namespace orv::fuzz
