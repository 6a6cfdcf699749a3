# Writes the source of a language library: the bytes of its table file and its two exports.
# Run as: cmake -DTABLE=<file.strings> -DOUTPUT=<file.cpp> -DVERSION=<a,b,c,d> -P EmbedLanguageTable.cmake
if(NOT TABLE OR NOT OUTPUT OR NOT VERSION)
  message(FATAL_ERROR "EmbedLanguageTable.cmake needs TABLE, OUTPUT and VERSION")
endif()

file(READ "${TABLE}" bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR table_size "${hex_length} / 2")
# 16 bytes a line; a trailing zero keeps the array non-empty for an empty table.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")

file(WRITE "${OUTPUT}.tmp" "// Generated from ${TABLE}: do not edit.
#include \"Utils/Model/Language/LanguageLibraryExports.h\"

namespace {

const unsigned char kTable[] = {
    ${bytes}0x00};

const int32_t kVersion[4] = {${VERSION}};

const OrvLanguageLibraryRecord kRecord = {sizeof(OrvLanguageLibraryRecord), ORV_LANGUAGE_RECORD_FORMAT, kVersion,
                                          kTable, ${table_size}u};

}  // namespace

extern \"C\" __attribute__((visibility(\"default\"))) const int32_t* getVersion(void) { return kVersion; }

extern \"C\" __attribute__((visibility(\"default\"))) const OrvLanguageLibraryRecord* getLanguageInfo(void) {
    return &kRecord;
}
")
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
