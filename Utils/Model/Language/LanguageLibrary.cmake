# orv_add_language_library(<target> NAME <Name> STRINGS <file.strings>
#                          [OUTPUT_DIRECTORY <dir>] [VERSION <major> <minor> <revision> <build>])
#
# Builds the language library "<Name>U.so" from one table file. Adding a language is adding
# its table file and one call of this function. OUTPUT_DIRECTORY defaults to the program's
# "Languages" folder (bin/Languages); VERSION to the program's own version with build 0.
set(ORV_LANGUAGE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedLanguageTable.cmake)

function(orv_add_language_library target)
  cmake_parse_arguments(arg "" "NAME;STRINGS;OUTPUT_DIRECTORY" "VERSION" ${ARGN})
  if(NOT arg_NAME OR NOT arg_STRINGS)
    message(FATAL_ERROR "orv_add_language_library(${target}) needs NAME and STRINGS")
  endif()
  if(NOT arg_OUTPUT_DIRECTORY)
    set(arg_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/Languages)
  endif()
  if(NOT arg_VERSION)
    set(arg_VERSION ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} 0)
  endif()
  list(LENGTH arg_VERSION version_count)
  if(NOT version_count EQUAL 4)
    message(FATAL_ERROR "orv_add_language_library(${target}): VERSION takes four numbers")
  endif()
  list(JOIN arg_VERSION "," version_text)
  get_filename_component(table ${arg_STRINGS} ABSOLUTE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DOUTPUT=${source} -DVERSION=${version_text}
            -P ${ORV_LANGUAGE_EMBED_SCRIPT}
    DEPENDS ${table} ${ORV_LANGUAGE_EMBED_SCRIPT}
    COMMENT "Language table ${arg_NAME}"
    VERBATIM)
  add_library(${target} SHARED ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${arg_NAME}U" PREFIX "" SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY}
                        CXX_VISIBILITY_PRESET hidden)
endfunction()
