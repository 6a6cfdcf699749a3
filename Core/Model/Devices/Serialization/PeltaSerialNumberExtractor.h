#pragma once

class FireSystemElement;

// Reads and writes the serial number (parameter 1001) of a PELTA device. A sub-device
// that shows its parent's number (a mandatory child, such as a detector's built-in
// module) reads the number of its parent device.
class PeltaSerialNumberExtractor {
public:
    // The parent device's number for an element that shows it (0 without a parent),
    // otherwise the element's own; 0 for an empty or absent parameter.
    static int getDeviceSerialNumber(const FireSystemElement& element);
    // Writes the element's own parameter 1001 and tells its listeners, unless the number
    // shown is already n. 0 leaves the parameter empty.
    static void setDeviceSerialNumber(FireSystemElement& element, int n);

    PeltaSerialNumberExtractor() = delete;
};
