// A plug-in as the loader sees one: it exports its version unless built without it.
#include <cstdint>

#ifndef ORV_TESTLIB_NO_VERSION
extern "C" __attribute__((visibility("default"))) const std::int32_t* getVersion() {
    static const std::int32_t version[4] = {ORV_TESTLIB_VERSION};
    return version;
}
#endif

extern "C" __attribute__((visibility("default"))) int getTestLibraryKind() { return ORV_TESTLIB_KIND; }
