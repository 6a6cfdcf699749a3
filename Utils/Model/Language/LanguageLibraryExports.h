#pragma once

// What a language library exports, as plain C so that a library needs nothing of the core
// library to be built, and so that the core library can check everything it reads from one.
//
// A language library is a small shared library "<Name>U.so" in the folder "Languages"
// under the program's folder. It is generated at build time from one UTF-8 text file
// "<Name>.strings" (see LanguageLibrary.cmake and LanguageStringTable.h for its form)
// and exports:
//   getVersion       - four signed 32-bit numbers: major, minor, revision, build;
//   getLanguageInfo  - the record below, which carries the table file's bytes.

#include <stdint.h>  // NOLINT(modernize-deprecated-headers): shared with C builds of libraries

#ifdef __cplusplus
extern "C" {
#endif

// The form of the record described here; a library of another form is refused.
#define ORV_LANGUAGE_RECORD_FORMAT 1u

struct OrvLanguageLibraryRecord {
    uint32_t recordSize;           // sizeof(struct OrvLanguageLibraryRecord) of the library's build
    uint32_t format;               // ORV_LANGUAGE_RECORD_FORMAT
    const int32_t* version;        // the four version numbers, or null
    const unsigned char* table;    // the bytes of the "<Name>.strings" file
    uint32_t tableSize;            // their number
};

typedef const int32_t* OrvGetVersionFunction(void);
typedef const struct OrvLanguageLibraryRecord* OrvGetLanguageInfoFunction(void);

#ifdef __cplusplus
}
#endif
