# Helpers that turn a subsystem folder into its model and window libraries, a test folder into
# a test binary, and the check that keeps the model libraries free of widgets.

set(VS_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)

# Line tables are enough for a backtrace and cost far less to compile and link than full debug
# information; mold links the many test, fuzz and benchmark binaries in a fraction of the time.
function(vs_use_fast_build_tools)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" flags "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "${flags}" PARENT_SCOPE)
  find_program(VS_MOLD mold)
  if(VS_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-fuse-ld=mold)
  endif()
endfunction()
set(VS_MODEL_LIBRARIES "" CACHE INTERNAL "")

# The sources below dir; windows/ folders are the window side and are left out of the model.
function(vs_collect_sources out dir side)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(side STREQUAL "model")
    list(FILTER sources EXCLUDE REGEX "/windows/")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A static library of the sources, or an interface library while the folder has none, so
# later libraries can already link it.
function(vs_add_library target dir side)
  vs_collect_sources(sources ${dir} ${side})
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${VS_SRC_ROOT})
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    vs_use_precompiled_headers(${target} ${side})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${VS_SRC_ROOT})
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# vs_subsystem(<folder under src/> [MODEL <dependency>...] [WINDOWS <dependency>...])
# Builds vs_<folder> from the folder's model sources and vs_<folder>_windows from its
# windows/ folder. The window library links its own model, Qt Widgets and the window
# libraries given; the model library links only what is given.
function(vs_subsystem folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MODEL;WINDOWS")
  set(dir ${VS_SRC_ROOT}/${folder})
  vs_add_library(vs_${folder} ${dir} model ${arg_MODEL})
  set(VS_MODEL_LIBRARIES ${VS_MODEL_LIBRARIES} vs_${folder} CACHE INTERNAL "")
  vs_add_library(vs_${folder}_windows ${dir}/windows windows vs_${folder} Qt6::Widgets ${arg_WINDOWS})
endfunction()

# Every target that a target links, directly or through others.
function(vs_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Stops the configuration when a model library reaches Qt Widgets, naming the library.
function(vs_check_models_without_widgets)
  foreach(library ${VS_MODEL_LIBRARIES})
    vs_link_closure(${library} closure)
    foreach(linked ${closure})
      get_target_property(aliased ${linked} ALIASED_TARGET)
      if(linked MATCHES "^Qt6?::Widgets$" OR aliased MATCHES "^Qt6?::Widgets$"
         OR (linked MATCHES "_windows$" AND NOT linked STREQUAL library))
        message(FATAL_ERROR "${library} is a model library but links ${linked}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Precompiled headers: one set for the model side and one for the window side, each compiled
# once and reused by every library and test of that side.
set(VS_PCH_MODEL <QString> <QStringList> <QList> <QHash> <QVariant> <QDate> <QDateTime> <QDir>
    <QFile> <QFileInfo> <QSqlQuery> <QSqlDatabase> <QSqlError> <functional> <memory> <optional> <vector>)
set(VS_PCH_WINDOWS ${VS_PCH_MODEL} <QWidget> <QDialog> <QLabel> <QLineEdit> <QComboBox> <QPushButton>
    <QVBoxLayout> <QHBoxLayout> <QTreeWidget>)

function(vs_use_precompiled_headers target side)
  if(side STREQUAL "model")
    set(host vs_pch_model)
  else()
    set(host vs_pch_windows)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  vs_compile_moc_collection_plainly(${target})
endfunction()

# Each class's moc output is included at the end of its own source file ("moc_<name>.cpp"), so
# it compiles in that file's batch. The collection file AUTOMOC writes for the rest is then
# nearly empty, and loading the large precompiled header would cost more than compiling it.
function(vs_compile_moc_collection_plainly target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The two hosts of the precompiled headers; every user of them shares their compile flags.
function(vs_add_pch_hosts)
  set(stub ${CMAKE_BINARY_DIR}/pch_stub.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// The precompiled headers are built with this file.\n")
  endif()
  add_library(vs_pch_model STATIC ${stub})
  target_link_libraries(vs_pch_model PUBLIC Qt6::Core Qt6::Gui Qt6::Sql)
  target_compile_options(vs_pch_model PRIVATE -Wall -Wextra)
  target_precompile_headers(vs_pch_model PRIVATE ${VS_PCH_MODEL})
  add_library(vs_pch_windows STATIC ${stub})
  target_link_libraries(vs_pch_windows PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Widgets)
  target_compile_options(vs_pch_windows PRIVATE -Wall -Wextra)
  target_precompile_headers(vs_pch_windows PRIVATE ${VS_PCH_WINDOWS})
endfunction()

# vs_test_binary(<target> model|windows): one GoogleTest binary of every subsystem's tests of that
# side, tests/<subsystem>/ for the model and tests/<subsystem>/windows/ for the windows. Model
# tests run under a QGuiApplication and link no widgets; window tests under a QApplication.
# ctest runs the binary in shards (GoogleTest's own sharding), so one binary still keeps every
# core busy; two binaries instead of one per folder keep the links few.
set(VS_TEST_SHARDS 4)

function(vs_test_binary target side)
  set(sources "")
  set(libraries "")
  foreach(subsystem ${VS_SUBSYSTEMS})
    if(side STREQUAL "model")
      set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem})
      list(APPEND libraries vs_${subsystem})
    else()
      set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/windows)
      list(APPEND libraries vs_${subsystem}_windows)
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${target} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  target_link_libraries(${target} PRIVATE ${libraries} vs_testsupport)
  # A fixture in a file's anonymous namespace is fine; GCC warns about it only because the
  # batched build includes the file into another. Test code itself needs no optimising (the
  # code under test keeps its own flags), and -O1 compiles the large batches a fifth faster.
  # Not in a debug build: clang takes no precompiled header made unoptimised into optimised code.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage> $<$<NOT:$<CONFIG:Debug>>:-O1>)
  # Two batches per binary: every batch loads the large precompiled header and parses the
  # project headers again, so fewer batches build faster; two still keep two cores busy.
  list(LENGTH sources count)
  math(EXPR half "(${count} + 1) / 2")
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${half})
  if(side STREQUAL "windows")
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_compile_definitions(${target} PRIVATE VS_TEST_WIDGETS)
  endif()
  # The libraries' precompiled header serves here too (both compilers take it at -O1): a header of the
  # test binary's own would cost more to build than its two batches spend parsing GoogleTest.
  vs_use_precompiled_headers(${target} ${side})
  math(EXPR last "${VS_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${side}_${shard})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${VS_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# Five times the timeout of every test of the current folder that has one.
function(vs_lengthen_timeouts_under_sanitizers)
  get_property(timed_tests DIRECTORY PROPERTY TESTS)
  foreach(test ${timed_tests})
    get_test_property(${test} TIMEOUT timeout)
    if(timeout)
      math(EXPR timeout "${timeout} * 5")
      set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
    endif()
  endforeach()
endfunction()
