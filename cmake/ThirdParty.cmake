# nlohmann::json is header-only from Debian's package. The cross compiler must not see
# the rest of /usr/include, so it gets a folder that holds only that library.
set(json_include ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${json_include})
if(NOT EXISTS ${json_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
endif()
add_library(tarnwick_json INTERFACE)
target_include_directories(tarnwick_json SYSTEM INTERFACE ${json_include})

if(TARNWICK_TESTS)
  if(CMAKE_CROSSCOMPILING)
    # GoogleTest built with MinGW from Debian's sources.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
endif()
