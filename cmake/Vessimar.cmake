# Helpers that turn a folder of sources into a library, a test binary or a benchmark.

set(VS_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)

function(vs_collect_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vs_library(<target> <folder under src/> [<dependency> ...])
# A folder without sources yet becomes an interface library, so later folders can link it.
function(vs_library target folder)
  vs_collect_sources(sources ${VS_SRC_ROOT}/${folder})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    vs_collect_sources(all ${VS_SRC_ROOT}/${folder})
    add_library(${target} STATIC ${all})
    target_include_directories(${target} PUBLIC ${VS_SRC_ROOT})
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${VS_SRC_ROOT})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# vs_test(<folder under tests/> <library>): one GoogleTest binary per folder, run by ctest.
function(vs_test folder library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${library} vs_testsupport)
  add_test(NAME ${folder} COMMAND ${target})
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
