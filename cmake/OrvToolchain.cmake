# Compiler settings shared by every target of ORV.

find_program(ORV_CCACHE ccache)
if(ORV_CCACHE)
  # Precompiled headers only hit the cache with these sloppiness settings.
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ORV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# Warnings for ORV's own code only; third-party headers come in as SYSTEM includes.
add_library(orv_warnings INTERFACE)
target_compile_options(orv_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${ORV_WERROR}>:-Werror>)

if(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Symbols resolve inside each library first: a plug-in never binds to another
# plug-in's copy of a function with the same name.
add_link_options(LINKER:--as-needed)
