# How ORV's targets are put together.
#
# Sources are found by folder, so adding a file never means editing a build file:
# - every folder under Platform/, Utils/ and Core/ that holds .cpp files (tests/ and
#   benchmarks/ aside) becomes one object library, and all of them make ORVCoreU;
# - every folder named tests/ becomes one GoogleTest executable run by CTest, unless it
#   has a CMakeLists.txt of its own (for tests that need extra targets such as plug-ins).

set(ORV_CORE_ROOTS Platform Utils Core)
set(ORV_PCH_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <mutex> <string>
    <string_view> <utility> <vector>)

# Folders below ROOT that hold .cpp files, test and benchmark folders excluded.
function(orv_source_folders root out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  set(dirs "")
  foreach(f IN LISTS files)
    if(f MATCHES "/(tests|benchmarks)/")
      continue()
    endif()
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

function(orv_target_name dir prefix out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" name ${rel})
  set(${out} ${prefix}${name} PARENT_SCOPE)
endfunction()

# Usage requirements of all ORV code: the repository root is the include root
# ("Utils/Model/XML/XMLNode.h"), the warnings and the version.
add_library(orv_common INTERFACE)
target_include_directories(orv_common INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(orv_common INTERFACE orv_warnings)
target_compile_definitions(orv_common INTERFACE
  ORV_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  ORV_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  ORV_VERSION_PATCH=${PROJECT_VERSION_PATCH})

# The layers (cmake/Layers.txt): each folder's object library links what its own layer and
# the layers beneath it call, and nothing else, so a library reaches only the code of the
# layers it stands on (only view folders will see Qt Widgets, only the database layer
# SQLite and ODBC). scripts/check_layers.py holds the includes to the same table.
set(ORV_LAYER_TABLE ${CMAKE_SOURCE_DIR}/cmake/Layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORV_LAYER_TABLE})

function(orv_read_layer_table)
  file(STRINGS ${ORV_LAYER_TABLE} lines)
  set(layers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line MATCHES "^layer +([A-Za-z0-9_]+) +uses +([^|]*)[|] *links +([^|]*)[|] *owns +(.*)$")
      set(name ${CMAKE_MATCH_1})
      separate_arguments(uses UNIX_COMMAND "${CMAKE_MATCH_2}")
      string(CONFIGURE "${CMAKE_MATCH_3}" links_text)
      separate_arguments(links UNIX_COMMAND "${links_text}")
      list(REMOVE_ITEM uses "-")
      list(REMOVE_ITEM links "-")
      list(APPEND layers ${name})
      set_property(GLOBAL PROPERTY ORV_LAYER_USES_${name} "${uses}")
      set_property(GLOBAL PROPERTY ORV_LAYER_LINKS_${name} "${links}")
    elseif(line MATCHES "^folder +([^ ]+) +([A-Za-z0-9_]+)$")
      set(layer ${CMAKE_MATCH_2})
      string(REGEX REPLACE "/$" "" folder "${CMAKE_MATCH_1}")
      set_property(GLOBAL PROPERTY ORV_FOLDER_LAYER_${folder} ${layer})
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "cmake/Layers.txt: cannot read \"${line}\"")
    endif()
  endforeach()
  # One interface target per layer carrying its links and those of every layer beneath.
  foreach(name IN LISTS layers)
    add_library(orv_layer_${name} INTERFACE)
    get_property(links GLOBAL PROPERTY ORV_LAYER_LINKS_${name})
    target_link_libraries(orv_layer_${name} INTERFACE orv_common ${links})
  endforeach()
  foreach(name IN LISTS layers)
    get_property(uses GLOBAL PROPERTY ORV_LAYER_USES_${name})
    foreach(below IN LISTS uses)
      if(NOT TARGET orv_layer_${below})
        message(FATAL_ERROR "cmake/Layers.txt: layer ${name} uses unknown layer ${below}")
      endif()
      target_link_libraries(orv_layer_${name} INTERFACE orv_layer_${below})
    endforeach()
  endforeach()
  # Everything, for the code that may reach every layer: tests, test support, benchmarks.
  add_library(orv_all_layers INTERFACE)
  foreach(name IN LISTS layers)
    target_link_libraries(orv_all_layers INTERFACE orv_layer_${name})
  endforeach()
endfunction()

# The layer of a source folder: the longest folder of the table that holds it.
function(orv_layer_of dir out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(probe ${rel})
  while(NOT probe STREQUAL "")
    get_property(layer GLOBAL PROPERTY ORV_FOLDER_LAYER_${probe})
    if(layer)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(probe "${probe}" DIRECTORY)
  endwhile()
  message(FATAL_ERROR "${rel} holds sources but has no row in cmake/Layers.txt: add one")
endfunction()

orv_read_layer_table()

function(orv_add_core_library)
  add_library(ORVCoreU SHARED)
  # Users of the library include the value types, the platform layer and the runtime
  # services in every header; what lies above links privately.
  target_link_libraries(ORVCoreU PUBLIC orv_layer_runtime PRIVATE orv_all_layers)
  set(pch_owner "")
  foreach(root IN LISTS ORV_CORE_ROOTS)
    orv_source_folders(${root} dirs)
    foreach(d IN LISTS dirs)
      orv_target_name(${d} "orv_" lib)
      orv_layer_of(${d} layer)
      file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
      add_library(${lib} OBJECT ${srcs})
      target_link_libraries(${lib} PUBLIC orv_layer_${layer})
      if(pch_owner STREQUAL "")
        target_precompile_headers(${lib} PRIVATE ${ORV_PCH_HEADERS})
        set(pch_owner ${lib})
      else()
        target_precompile_headers(${lib} REUSE_FROM ${pch_owner})
      endif()
      target_sources(ORVCoreU PRIVATE $<TARGET_OBJECTS:${lib}>)
    endforeach()
  endforeach()
endfunction()

# Shared helpers of the tests (temporary folders, log capture, ...), if any.
function(orv_add_test_support)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/testsupport/*.cpp)
  add_library(orv_test_support STATIC ${srcs})
  target_link_libraries(orv_test_support PUBLIC ORVCoreU orv_all_layers GTest::gmock)
  target_compile_definitions(orv_test_support PUBLIC
    ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# The environment every test runs in: a pinned locale and time zone, headless Qt, and a home,
# XDG folders and registry hives inside the build tree, so that no test (they run as root in CI)
# ever writes to the real user's or the machine's settings.
set(ORV_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${ORV_TEST_HOME}/config ${ORV_TEST_HOME}/data ${ORV_TEST_HOME}/cache
     ${ORV_TEST_HOME}/runtime ${ORV_TEST_HOME}/registry)
file(CHMOD ${ORV_TEST_HOME}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ORV_TEST_ENVIRONMENT LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
    HOME=${ORV_TEST_HOME}
    XDG_CONFIG_HOME=${ORV_TEST_HOME}/config XDG_DATA_HOME=${ORV_TEST_HOME}/data
    XDG_CACHE_HOME=${ORV_TEST_HOME}/cache XDG_RUNTIME_DIR=${ORV_TEST_HOME}/runtime
    ORV_REGISTRY_MACHINE_HIVE=${ORV_TEST_HOME}/registry/machine.hive
    ORV_REGISTRY_USER_HIVE=${ORV_TEST_HOME}/registry/user.hive)

# One GoogleTest executable from the .cpp files of a tests/ folder.
function(orv_add_gtest dir)
  orv_target_name(${dir} "test_" exe)
  string(REGEX REPLACE "_tests$" "" exe ${exe})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ORVCoreU orv_test_support GTest::gmock_main)
  # GoogleTest's headers dominate a test file's compile time: precompile them once.
  get_property(pch_owner GLOBAL PROPERTY ORV_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(${exe} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${ORV_PCH_HEADERS})
    set_property(GLOBAL PROPERTY ORV_TEST_PCH_OWNER ${exe})
  endif()
  # Every test has a time limit: a broken message pump or lock hangs rather than fails,
  # and CI must report it as a failure instead of running into its own limit.
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${ORV_TEST_ENVIRONMENT}" TIMEOUT 120)
endfunction()

set(ORV_ALL_ROOTS Platform Utils Core App Monitoring DeviceFamily ktzdriverservice Admin
    Languages ProductDef)

function(orv_add_all_tests)
  orv_add_test_support()
  # The layers hold only while something checks them: every include against the layer
  # table, every OS call against the platform layer.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME LayerCheck.IncludesAndOSCalls
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_layers.py --root ${CMAKE_SOURCE_DIR})
  add_test(NAME LayerCheck.SeesEachRule
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/test_check_layers.py)
  set(globs "")
  foreach(root IN LISTS ORV_ALL_ROOTS)
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${root}/*.cpp ${CMAKE_SOURCE_DIR}/${root}/CMakeLists.txt)
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  set(dirs "")
  foreach(f IN LISTS files)
    get_filename_component(d ${f} DIRECTORY)
    if(d MATCHES "/tests$")
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  foreach(d IN LISTS dirs)
    if(EXISTS ${d}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
      add_subdirectory(${d} ${CMAKE_BINARY_DIR}/tests/${rel})
    else()
      orv_add_gtest(${d})
    endif()
  endforeach()
endfunction()
