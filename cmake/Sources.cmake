# Which source file goes where, decided by its name so that a new file needs no edit here:
#   foo.cpp                         portable core, every platform
#   foo_posix.cpp + foo_win.cpp     one OS service of the core, one file per platform
#   bar_win.cpp (no posix sibling)  the Win32 layer: windows, dialogs, OS services of the UI
#   app/main_win.cpp                the program's entry point
file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)

set(TARNWICK_CORE_SOURCES "")
set(TARNWICK_WIN_SOURCES "")
foreach(source IN LISTS all_sources)
  if(source MATCHES "/app/main_win\\.cpp$")
    continue()
  elseif(source MATCHES "^(.*)_posix\\.cpp$")
    if(NOT WIN32)
      list(APPEND TARNWICK_CORE_SOURCES ${source})
    endif()
  elseif(source MATCHES "^(.*)_win\\.cpp$")
    if(WIN32)
      if(EXISTS "${CMAKE_MATCH_1}_posix.cpp")
        list(APPEND TARNWICK_CORE_SOURCES ${source})
      else()
        list(APPEND TARNWICK_WIN_SOURCES ${source})
      endif()
    endif()
  else()
    list(APPEND TARNWICK_CORE_SOURCES ${source})
  endif()
endforeach()
