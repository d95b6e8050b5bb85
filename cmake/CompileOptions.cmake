# Options every target of the project compiles and links with: warnings are errors on every
# toolchain, each given its own flags.
add_library(tarnwick_options INTERFACE)

if(MSVC)
  # Sources are UTF-8 (texts in Chinese), standard conformance, the real __cplusplus, and a
  # static runtime: Tarnwick.exe needs no DLL beside it. The C run-time's "secure"
  # replacements are not portable, so their deprecation warnings are off.
  target_compile_options(tarnwick_options INTERFACE /W4 /WX /utf-8 /permissive- /Zc:__cplusplus)
  target_compile_definitions(tarnwick_options INTERFACE _CRT_SECURE_NO_WARNINGS)
  # The program's manifest (comctl32 v6, per-monitor DPI, UTF-8) comes from tarnwick.rc;
  # a second one from the linker would clash with it (CVT1100).
  target_link_options(tarnwick_options INTERFACE /MANIFEST:NO)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
else()
  target_compile_options(tarnwick_options INTERFACE -Wall -Wextra -Werror)
  # GCC 12 reports a false -Wrestrict inside std::string's insert at -O3 (GCC bug 105329),
  # which stops every Release build of the core.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tarnwick_options INTERFACE -Wno-restrict)
  endif()
endif()

if(WIN32)
  target_compile_definitions(tarnwick_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  if(MINGW)
    # A static runtime: Tarnwick.exe needs no DLL beside it.
    target_link_options(tarnwick_options INTERFACE -static -static-libgcc -static-libstdc++)
  endif()
endif()

# The sanitizers where the toolchain has them: AddressSanitizer and UndefinedBehaviorSanitizer
# with GCC and Clang on Linux and macOS, AddressSanitizer alone with MSVC, none with MinGW.
if(TARNWICK_SANITIZE)
  if(MSVC)
    target_compile_options(tarnwick_options INTERFACE /fsanitize=address)
  elseif(WIN32)
    message(WARNING "TARNWICK_SANITIZE: this toolchain has no sanitizers; building without them")
  else()
    target_compile_options(tarnwick_options INTERFACE -fsanitize=address,undefined
                                                      -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
  endif()
endif()

# Moves the debug information of an executable built by a GNU toolchain into NAME.debug
# beside it, linked from the program, so that the program users get carries none while a
# debugger still finds it. MSVC keeps it apart in a .pdb file anyway.
function(tarnwick_separate_debug_info target)
  if(MSVC OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Moving the debug information of ${target} into a file of its own"
    VERBATIM)
endfunction()
