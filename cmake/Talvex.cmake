# Helpers shared by every folder of the build.

set(TALVEX_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QDateTime> <QtCore/QVariant> <QtCore/QStringList> <memory> <functional> <vector> <string>)
set(TALVEX_PCH_WIDGETS ${TALVEX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLayout>)

# One precompiled header per layer, made once by a small host target and reused by every target of the layer
# (the libraries without Widgets, the screen libraries, the tests and benchmarks): a new folder costs no header
# compile of its own.
function(_talvex_pch_host name)
  cmake_parse_arguments(A "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
_talvex_pch_host(talvex_pch_core LIBS Qt6::Core HEADERS ${TALVEX_PCH_CORE})
_talvex_pch_host(talvex_pch_widgets LIBS Qt6::Widgets HEADERS ${TALVEX_PCH_WIDGETS})
_talvex_pch_host(talvex_pch_test LIBS Qt6::Core GTest::gtest HEADERS ${TALVEX_PCH_CORE} <gtest/gtest.h>)

# lld links the large test executables in a fraction of the time of the default linker.
option(TALVEX_USE_LLD "Link with lld when it is installed" ON)
find_program(TALVEX_LLD ld.lld)
if(TALVEX_USE_LLD AND TALVEX_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TALVEX_LINKER_LLD)
  if(TALVEX_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# CI: the test build on small machines. No optimisation and no debug information keep compile and link time
# lowest; assertions stay on (no NDEBUG). project() already made empty cache entries for the build type named,
# so these are set over them.
set(CMAKE_CXX_FLAGS_CI "-O0 -g0")
set(CMAKE_C_FLAGS_CI "-O0 -g0")

# Sources per unity batch: large enough to share the heavy headers, small enough to keep two cores busy.
set(TALVEX_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

function(_talvex_target_name folder out)
  string(REPLACE "/" "_" n "${folder}")
  set(${out} "talvex_${n}" PARENT_SCOPE)
endfunction()

# talvex_library(<folder> [WIDGETS] [SUBDIRS d...] [DEPS target...] [EXTRA_SOURCES f...] [EXCLUDE f...]
#                [NO_UNITY f...])
# Sources are the .cpp/.h files of the folder itself (and of the SUBDIRS named); subfolders that are libraries
# of their own are not picked up. The sources compile in unity batches; NO_UNITY names the few that cannot.
function(talvex_library folder)
  cmake_parse_arguments(A "WIDGETS" "" "SUBDIRS;DEPS;EXTRA_SOURCES;EXCLUDE;NO_UNITY" ${ARGN})
  _talvex_target_name("${folder}" name)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(d IN LISTS A_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  add_library(${name} STATIC ${srcs} ${A_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM talvex_pch_widgets)
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core)
    target_precompile_headers(${name} REUSE_FROM talvex_pch_core)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVEX_UNITY_BATCH})
  foreach(x IN LISTS A_NO_UNITY)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${x} TARGET_DIRECTORY ${name}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# talvex_test(<folder> [GUI] [DEPS target...] [EXTRA_SOURCES f...] [NO_UNITY f...])
# One GoogleTest executable per tested folder, registered with CTest as a whole so that one suite owns one
# test database. Its sources compile in unity batches as the libraries' do.
function(talvex_test folder)
  cmake_parse_arguments(A "GUI" "" "DEPS;EXTRA_SOURCES;NO_UNITY" ${ARGN})
  string(REPLACE "/" "_" n "${folder}")
  set(name test_${n})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${A_EXTRA_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE talvex_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE talvex_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS} talvex_test_support GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM talvex_pch_test)
  target_compile_definitions(${name} PRIVATE TALVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             TALVEX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVEX_UNITY_BATCH})
  foreach(x IN LISTS A_NO_UNITY)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${x} TARGET_DIRECTORY ${name}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()

# talvex_benchmark(<folder> [DEPS target...]): bench_<folder> from the folder's .cpp files.
function(talvex_benchmark folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" n "${folder}")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${n} ${srcs})
  target_link_libraries(bench_${n} PRIVATE ${A_DEPS} talvex_bench_support talvex_test_support benchmark::benchmark)
  target_precompile_headers(bench_${n} REUSE_FROM talvex_pch_test)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Schemas.cmake)
