# Options every target of the project compiles and links with.
add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE -Wall -Wextra -Werror)
# GCC 12 reports a false -Wrestrict inside std::string's insert at -O3 (GCC bug 105329),
# which stops every Release build of the core.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tarnwick_options INTERFACE -Wno-restrict)
endif()

if(WIN32)
  target_compile_definitions(tarnwick_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  # A static runtime: Tarnwick.exe needs no DLL beside it.
  target_link_options(tarnwick_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

if(TARNWICK_SANITIZE)
  target_compile_options(tarnwick_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
endif()
