# The libraries ORV calls, all from Debian packages (scripts/setup.sh installs them).

find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS thread date_time system regex)
find_package(EXPAT REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
# libzip through pkg-config: its CMake package names tools Debian does not ship.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
find_path(MBEDTLS_INCLUDE_DIR mbedtls/sha256.h REQUIRED)
add_library(orv_mbedcrypto INTERFACE)
target_link_libraries(orv_mbedcrypto INTERFACE ${MBEDCRYPTO_LIBRARY})
target_include_directories(orv_mbedcrypto SYSTEM INTERFACE ${MBEDTLS_INCLUDE_DIR})

find_library(LOKI_LIBRARY loki PATHS /usr/lib REQUIRED)
find_path(LOKI_INCLUDE_DIR loki/SmallObj.h REQUIRED)
add_library(orv_loki INTERFACE)
target_link_libraries(orv_loki INTERFACE ${LOKI_LIBRARY})
target_include_directories(orv_loki SYSTEM INTERFACE ${LOKI_INCLUDE_DIR})

if(ORV_TESTS)
  find_package(GTest REQUIRED)
endif()
