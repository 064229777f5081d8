# Project-wide helpers. Every folder of sources is one library whose files are picked up
# automatically, so adding a file never means editing a list.

set(MORVALIND_WARNINGS -Wall -Wextra -Wpedantic -Werror)

# morvalind_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
function(morvalind_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MORVALIND_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# morvalind_tests(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp in DIR,
# each test registered with ctest.
function(morvalind_tests name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${MORVALIND_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    MORVALIND_ASSET_DIR="${MORVALIND_ASSET_DIR}"
    MORVALIND_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}"
    MORVALIND_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;GALLIUM_DRIVER=llvmpipe;LIBGL_ALWAYS_SOFTWARE=1"
    DISCOVERY_TIMEOUT 60)
endfunction()
