# Options every target of the project compiles and links with.
add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE -Wall -Wextra -Werror)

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
