# Helpers shared by every folder of the build.

set(TALVEX_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QDateTime> <QtCore/QVariant> <QtCore/QStringList> <memory> <functional> <vector> <string>)
set(TALVEX_PCH_WIDGETS ${TALVEX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLayout>)

# CI: the test build on small machines. Light optimisation and no debug information cut compile and link time;
# assertions stay on (no NDEBUG).
set(CMAKE_CXX_FLAGS_CI "-O1 -g0" CACHE STRING "C++ flags of the CI build type")
set(CMAKE_C_FLAGS_CI "-O1 -g0" CACHE STRING "C flags of the CI build type")
set(CMAKE_EXE_LINKER_FLAGS_CI "" CACHE STRING "Linker flags of the CI build type")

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
    target_precompile_headers(${name} PRIVATE ${TALVEX_PCH_WIDGETS})
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core)
    target_precompile_headers(${name} PRIVATE ${TALVEX_PCH_CORE})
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
  target_precompile_headers(${name} PRIVATE ${TALVEX_PCH_CORE} <gtest/gtest.h>)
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
  target_link_libraries(bench_${n} PRIVATE ${A_DEPS} talvex_test_support benchmark::benchmark)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Schemas.cmake)
