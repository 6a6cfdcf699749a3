# The fuzz targets of the decoders of outside input (fuzz/): each fuzz/targets/<Name>.cpp
# defines LLVMFuzzerTestOneInput, and its seeds lie in fuzz/corpus/<Name>/.
#
# - With the tests (every normal and sanitizer build), each target is linked with a small
#   main into replay_<Name>, and CTest feeds it every seed, so the targets never stop
#   compiling and the sanitizer build replays the seeds under ASan/UBSan.
# - ORV_FUZZ=ON (clang only, see scripts/fuzz.sh) builds all of ORV with libFuzzer's
#   coverage and ASan/UBSan, and each target into fuzz_<Name>.

option(ORV_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

set(ORV_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)

if(ORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Every library the targets reach carries the coverage libFuzzer steers by.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(orv_add_fuzz_targets)
  if(NOT ORV_FUZZ AND NOT ORV_TESTS)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${ORV_FUZZ_DIR}/support/*.cpp)
  list(FILTER support EXCLUDE REGEX "/ReplayMain\\.cpp$")
  add_library(orv_fuzz_support STATIC ${support})
  target_link_libraries(orv_fuzz_support PUBLIC ORVCoreU orv_all_layers)

  file(GLOB targets CONFIGURE_DEPENDS ${ORV_FUZZ_DIR}/targets/*.cpp)
  foreach(source IN LISTS targets)
    get_filename_component(name ${source} NAME_WE)
    if(ORV_FUZZ)
      add_executable(fuzz_${name} ${source})
      target_link_libraries(fuzz_${name} PRIVATE orv_fuzz_support)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endif()
    if(ORV_TESTS)
      add_executable(replay_${name} ${source} ${ORV_FUZZ_DIR}/support/ReplayMain.cpp)
      target_link_libraries(replay_${name} PRIVATE orv_fuzz_support)
      add_test(NAME FuzzReplay.${name} COMMAND replay_${name} ${ORV_FUZZ_DIR}/corpus/${name})
      set_tests_properties(FuzzReplay.${name} PROPERTIES ENVIRONMENT "${ORV_TEST_ENVIRONMENT}")
    endif()
  endforeach()

  # Writes the seeds of fuzz/corpus/ with ORV's own writers (see fuzz/README.md).
  if(ORV_TESTS)
    add_executable(fuzz_write_seeds ${ORV_FUZZ_DIR}/seeds/WriteSeeds.cpp)
    target_link_libraries(fuzz_write_seeds PRIVATE orv_fuzz_support)
  endif()
endfunction()
