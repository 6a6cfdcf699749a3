// A versioned library that is no language library: it has no language record.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) const std::int32_t* getVersion() {
    static const std::int32_t version[4] = {ORV_TESTLIB_VERSION};
    return version;
}
