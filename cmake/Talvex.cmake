# Helpers shared by every folder of the build.

# __FILE__ (assertions, Qt's log context, gtest's test records) and the debug information's file and folder
# names taken from the checkout's root, or from the build folder for generated sources: a unity batch includes
# its sources by absolute path, and with those paths in its text the compiler cache would take another
# checkout's batch for a different one. ccache hashes these options without their paths and, for builds with
# debug information, the working folder as they map it, so that a clone in another folder (CI's) hits the
# objects of this one; -fmacro-prefix-map alone would leave the working folder's absolute path in the hash.
# GCC tries the last one given first, so the build folder's comes last.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

# GCC refuses designated initialisers out of declaration order, which clang only warns about: an error here
# keeps the sources compiling with both.
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,Clang>:-Werror=reorder-init-list>")

set(TALVEX_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
    <QtCore/QDateTime> <QtCore/QVariant> <QtCore/QStringList> <memory> <functional> <vector> <string>)
set(TALVEX_PCH_WIDGETS ${TALVEX_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLayout>)

# clang, like GCC, takes <header>.pch beside a header named by -include. In that form the compiler cache names
# the header from the checkout's parent folder, as any -include; CMake's own form for clang (-Xclang
# -include-pch by absolute path) kept every object from serving another checkout.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

# One precompiled header per layer, made once by a small host target and reused by every target of the layer
# (the libraries without Widgets, the screen libraries, the tests and benchmarks): a new folder costs no header
# compile of its own.
function(_talvex_pch_host name)
  cmake_parse_arguments(A "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # clang stamps the header's build time into it and names the files it read by absolute path; without the
  # stamp and with the files' text inside, the compiler cache can hand it to another checkout, whose compiles
  # then read it even after the first checkout is gone.
  target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>"
                                         "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fmodules-embed-all-files>")
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  # The cache keys the objects on the header's inputs rather than its bytes (see pch_compile.sh).
  if(TALVEX_CCACHE)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
      "bash;${CMAKE_SOURCE_DIR}/cmake/pch_compile.sh;${CMAKE_SOURCE_DIR};${CMAKE_BINARY_DIR};${TALVEX_CCACHE};--")
  endif()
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

# Static libraries are thin archives: they name their objects instead of copying them, which spared a fresh
# build about a minute of copying on two cores. They are only linked inside this build folder.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> <TARGET>")
endforeach()

# CI: the test build on small machines. No optimisation and no debug information keep compile and link time
# lowest; assertions stay on (no NDEBUG). project() already made empty cache entries for the build type named,
# so these are set over them.
set(CMAKE_CXX_FLAGS_CI "-O0 -g0")
set(CMAKE_C_FLAGS_CI "-O0 -g0")

# Sources per unity batch. Each batch parses the headers and emits the inline and template code it uses once,
# so larger batches cost less CPU (three batches of 8 sources took half again the CPU of one batch of 24);
# a library still splits into a few batches for two cores.
set(TALVEX_UNITY_BATCH 32 CACHE STRING "Source files per unity batch")

# Resources compiled in a target of their own that waits for nothing (a custom command of a library waits
# until every library it links is built, and the library's compiles wait for it), without file times (rcc's
# first format), and with the checkout's path taken out of the comment rcc writes above each file it packs: a
# fresh checkout's resource sources are then the same text as any other's and hit the compiler cache.
function(talvex_add_resources out qrc)
  get_filename_component(name ${qrc} NAME_WE)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt6::rcc --format-version 1 --name ${name} --depfile ${cpp}.d --output ${cpp} ${qrc}
    COMMAND sed -i "s|^\\( *// \\)${CMAKE_SOURCE_DIR}/|\\1|" ${cpp}
    DEPENDS ${qrc} Qt6::rcc DEPFILE ${cpp}.d VERBATIM)
  add_library(talvex_rcc_${name} OBJECT ${cpp})
  set_target_properties(talvex_rcc_${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(talvex_rcc_${name} PRIVATE Qt6::Core)
  set(${out} $<TARGET_OBJECTS:talvex_rcc_${name}> PARENT_SCOPE)
endfunction()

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

# Tests are linked into one executable per layer (tests_platform, tests_fiscal, tests_bankslip, tests_business):
# a handful of large links instead of one per folder. Each folder still compiles on its own (an object library
# named test_<folder>, with the folder's data directory and dependencies) and stays one CTest suite, which runs
# the layer's executable on the tests whose sources sit in that folder (--talvex-folder).
function(_talvex_test_layer folder out)
  string(REGEX MATCH "^[^/]+" top "${folder}")
  if(top STREQUAL "platform" OR top STREQUAL "components")
    set(${out} platform PARENT_SCOPE)
  elseif(top STREQUAL "fiscal" OR top STREQUAL "bankslip")
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} business PARENT_SCOPE)
  endif()
endfunction()

# talvex_test(<folder> [GUI] [SHARDS n] [DEPS target...] [EXTRA_SOURCES f...] [NO_UNITY f...])
# Sets TALVEX_TEST_EXE to the layer's executable, for further suites of the folder (a filter, a time zone).
function(talvex_test folder)
  cmake_parse_arguments(A "GUI" "SHARDS" "DEPS;EXTRA_SOURCES;NO_UNITY" ${ARGN})
  string(REPLACE "/" "_" n "${folder}")
  set(name test_${n})
  _talvex_test_layer("${folder}" layer)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${srcs} ${A_EXTRA_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} talvex_test_support GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM talvex_pch_test)
  # The folder's data, named from the checkout's root (talvex::test::sourcePath): no absolute path in a test
  # object's command line, so that another checkout's build finds it in the compiler cache.
  file(RELATIVE_PATH data_dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE TALVEX_TEST_DATA_DIR="${data_dir}")
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVEX_UNITY_BATCH}
                                           TALVEX_TEST_LAYER ${layer})
  foreach(x IN LISTS A_NO_UNITY)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${x} TARGET_DIRECTORY ${name}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TALVEX_TEST_LAYERS ${layer})
  set_property(GLOBAL APPEND PROPERTY TALVEX_TEST_LAYER_${layer}_OBJECTS ${name})
  set_property(GLOBAL APPEND PROPERTY TALVEX_TEST_LAYER_${layer}_FOLDERS ${folder})
  if(A_GUI)
    set_property(GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_GUI ON)
  endif()
  # A long folder runs as SHARDS suites (test_<folder>_<k>of<n>), each every n-th of its tests
  # (TALVEX_TEST_SHARD, tests/support/test_folder.cpp): on two cores a long folder started last would otherwise
  # leave one core idle to its end.
  if(A_SHARDS AND A_SHARDS GREATER 1)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(i RANGE ${last})
      math(EXPR k "${i} + 1")
      add_test(NAME ${name}_${k}of${A_SHARDS} COMMAND tests_${layer} --talvex-folder=${folder})
      set_tests_properties(${name}_${k}of${A_SHARDS} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALVEX_TEST_SHARD=${k}/${A_SHARDS}"
        TIMEOUT 1800)
    endforeach()
  else()
    add_test(NAME ${name} COMMAND tests_${layer} --talvex-folder=${folder})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1800)
  endif()
  set(TALVEX_TEST_EXE tests_${layer} PARENT_SCOPE)
endfunction()

# The layers' executables, once every test folder is known (called at the end of tests/).
function(talvex_test_layers)
  get_property(layers GLOBAL PROPERTY TALVEX_TEST_LAYERS)
  list(REMOVE_DUPLICATES layers)
  foreach(layer IN LISTS layers)
    get_property(objects GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_OBJECTS)
    get_property(gui GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_GUI)
    add_executable(tests_${layer} ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
    set_target_properties(tests_${layer} PROPERTIES AUTOMOC OFF)
    if(gui)
      target_link_libraries(tests_${layer} PRIVATE talvex_test_main_gui)
    else()
      target_link_libraries(tests_${layer} PRIVATE talvex_test_main_core)
    endif()
    target_link_libraries(tests_${layer} PRIVATE ${objects})
    get_property(folders GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_FOLDERS)
    string(REPLACE ";" "," folders "${folders}")
    add_test(NAME tests_${layer}_folders COMMAND tests_${layer} --talvex-check-folders=${folders})
    set_tests_properties(tests_${layer}_folders PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
    get_property(schemas GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_SCHEMAS)
    if(schemas)
      talvex_ship_schemas(tests_${layer})
    endif()
  endforeach()
endfunction()

# Benchmarks, like tests, are linked into one executable per layer (benchmarks_platform, benchmarks_fiscal,
# benchmarks_bankslip, benchmarks_business). Each folder compiles on its own, an object library named
# bench_<folder> with its dependencies; its main and its benchmarks are kept per folder (see
# benchmarks/support/folder/benchmark/benchmark.h), and --talvex-bench=<folder> runs one folder.
# talvex_benchmark(<folder> [DEPS target...])
function(talvex_benchmark folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" n "${folder}")
  _talvex_test_layer("${folder}" layer)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(bench_${n} OBJECT ${srcs})
  target_link_libraries(bench_${n} PRIVATE ${A_DEPS} talvex_bench_support talvex_test_support
                                           benchmark::benchmark)
  target_include_directories(bench_${n} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/benchmarks/support/folder)
  target_compile_definitions(bench_${n} PRIVATE TALVEX_BENCH_FOLDER="${folder}"
                                                TALVEX_BENCH_ENTRY=talvex_bench_main_${n})
  target_precompile_headers(bench_${n} REUSE_FROM talvex_pch_test)
  set_target_properties(bench_${n} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALVEX_UNITY_BATCH})
  set_property(GLOBAL APPEND PROPERTY TALVEX_BENCH_LAYERS ${layer})
  set_property(GLOBAL APPEND PROPERTY TALVEX_BENCH_LAYER_${layer}_OBJECTS bench_${n})
endfunction()

# The layers' benchmark executables, once every benchmark folder is known (called at the end of benchmarks/).
function(talvex_benchmark_layers)
  get_property(layers GLOBAL PROPERTY TALVEX_BENCH_LAYERS)
  list(REMOVE_DUPLICATES layers)
  foreach(layer IN LISTS layers)
    get_property(objects GLOBAL PROPERTY TALVEX_BENCH_LAYER_${layer}_OBJECTS)
    add_executable(benchmarks_${layer} ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
    set_target_properties(benchmarks_${layer} PROPERTIES AUTOMOC OFF)
    target_link_libraries(benchmarks_${layer} PRIVATE talvex_bench_main ${objects})
  endforeach()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Schemas.cmake)

# Moc only where something needs it: a target whose sources declare no Qt meta-object would still pay for an
# automoc pass and for compiling an empty moc file over the whole precompiled header. Called once at the end
# of the top folder, over every target of the tree. A source that does not exist yet (generated, other than a
# resource source) keeps moc on.
function(_talvex_needs_moc target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(srcs ${target} SOURCES)
  set(${out} OFF PARENT_SCOPE)
  foreach(f IN LISTS srcs)
    if(f MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir} OUTPUT_VARIABLE f)
    # Resource sources made by rcc declare no meta-object; on a fresh build folder they do not exist yet at
    # this point and would otherwise keep moc on.
    if(f MATCHES "/qrc_[^/]*\\.cpp$")
      continue()
    endif()
    if(NOT EXISTS ${f})
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    set(candidates ${f})
    if(f MATCHES "\\.(cpp|cxx|cc)$")
      string(REGEX REPLACE "\\.[a-z]+$" "" stem ${f})
      list(APPEND candidates ${stem}.h ${stem}_p.h)
    endif()
    foreach(c IN LISTS candidates)
      if(EXISTS ${c})
        file(STRINGS ${c} hit REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hit)
          set(${out} ON PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Unity batches written by the build itself in place of CMake's: CMake's include their sources by absolute
# path, so that another checkout's batch differs in its text and the compiler cache's direct mode misses it
# (the cache then preprocesses each batch before it hits). These name their sources from the checkout's root,
# which is on every target's include path, and are rewritten only when their text changes. Called once at
# the end of the top folder, over every target with UNITY_BUILD on, so that a source marked
# SKIP_UNITY_BUILD_INCLUSION (or given flags of its own) after its target was made still compiles alone.
function(_talvex_unity target)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(bin ${target} BINARY_DIR)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  if(NOT size)
    set(size 8)
  endif()
  set(batches)
  set(unity)
  set(text)
  set(count 0)
  set(index 0)
  foreach(f IN LISTS srcs)
    if(f MATCHES "^\\$<" OR NOT f MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE f)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${f}" NORMALIZE inside)
    if(NOT inside)
      continue()
    endif()
    set(alone OFF)
    foreach(p SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS
              COMPILE_DEFINITIONS INCLUDE_DIRECTORIES)
      get_source_file_property(v ${f} TARGET_DIRECTORY ${target} ${p})
      if(v)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    string(APPEND text "#include \"${rel}\"\n")
    list(APPEND unity ${f})
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      file(CONFIGURE OUTPUT ${bin}/talvex_unity/${target}_${index}.cpp CONTENT "${text}")
      list(APPEND batches ${bin}/talvex_unity/${target}_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(text)
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    file(CONFIGURE OUTPUT ${bin}/talvex_unity/${target}_${index}.cpp CONTENT "${text}")
    list(APPEND batches ${bin}/talvex_unity/${target}_${index}.cpp)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  if(unity)
    set_source_files_properties(${unity} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Every target of the tree, for the passes below.
function(_talvex_all_targets out)
  set(all)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(sub DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(talvex_unity_batches)
  _talvex_all_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      get_target_property(unity ${t} UNITY_BUILD)
      if(unity)
        _talvex_unity(${t})
      endif()
    endif()
  endforeach()
endfunction()

# With the compiler cache, moc goes through a cache of its own (cmake/moc_cache.py): a fresh checkout
# otherwise mocs every header again, about a second each, most of a warm build.
function(_talvex_moc_launcher out)
  set(${out} "" PARENT_SCOPE)
  # The system's interpreter before any version manager's shim, which costs more than the lookup itself.
  find_program(TALVEX_PYTHON3 python3 PATHS /usr/bin /usr/local/bin NO_DEFAULT_PATH)
  find_program(TALVEX_PYTHON3 python3)
  if(NOT TALVEX_CCACHE OR NOT TALVEX_PYTHON3)
    return()
  endif()
  foreach(p IMPORTED_LOCATION IMPORTED_LOCATION_NONE IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_RELWITHDEBINFO)
    get_target_property(moc Qt6::moc ${p})
    if(moc)
      break()
    endif()
  endforeach()
  if(NOT moc)
    return()
  endif()
  set(launcher ${CMAKE_BINARY_DIR}/talvex_moc)
  file(CONFIGURE OUTPUT ${launcher}.in CONTENT [[#!/bin/sh
exec "@TALVEX_PYTHON3@" -S "@CMAKE_SOURCE_DIR@/cmake/moc_cache.py" "@CMAKE_SOURCE_DIR@" "@CMAKE_BINARY_DIR@" "@moc@" "$@"
]] @ONLY)
  file(COPY_FILE ${launcher}.in ${launcher} ONLY_IF_DIFFERENT)
  file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                     WORLD_EXECUTE)
  set(${out} ${launcher} PARENT_SCOPE)
endfunction()

function(talvex_prune_automoc)
  _talvex_all_targets(targets)
  _talvex_moc_launcher(moc)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      _talvex_needs_moc(${t} needs)
      if(NOT needs)
        set_target_properties(${t} PROPERTIES AUTOMOC OFF)
      elseif(moc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
      endif()
    endif()
  endforeach()
endfunction()

# Field tables as data: each campos_*.campos under the folders given (relative to the root) becomes, through
# scripts/gen-dfe-campos, the header of the same path and name (.h) in <binary dir>/gerado, a public include
# folder of the target; the source tree holds no header of those names.
function(talvex_campos_gerados target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(gerados)
  foreach(pasta IN LISTS ARGN)
    file(GLOB campos CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pasta}/*.campos)
    foreach(f IN LISTS campos)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
      string(REGEX REPLACE "\\.campos$" ".h" rel ${rel})
      set(out ${CMAKE_CURRENT_BINARY_DIR}/gerado/${rel})
      add_custom_command(
        OUTPUT ${out}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen-dfe-campos ${f} ${out}
        DEPENDS ${f} ${CMAKE_SOURCE_DIR}/scripts/gen-dfe-campos ${CMAKE_SOURCE_DIR}/platform/xml/tipo_campo.h
        COMMENT "Fields of ${rel}"
        VERBATIM)
      list(APPEND gerados ${out})
    endforeach()
  endforeach()
  target_sources(${target} PRIVATE ${gerados})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/gerado)
endfunction()

# The position tables of fixed-width records are data (*.registros: a bank's CNAB records, an NFS-e
# provider's text files): scripts/gen-cnab-layouts writes each as gerado/<its path>_registros.{cpp,h}; the
# sources land in `cpps`, the headers in `hs`.
function(talvex_registros_gerados cpps hs)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(c)
  set(h)
  foreach(f IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    string(REGEX REPLACE "\\.registros$" "_registros" rel ${rel})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/gerado/${rel})
    add_custom_command(
      OUTPUT ${out}.cpp ${out}.h
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen-cnab-layouts ${f} ${out}.cpp ${out}.h
      DEPENDS ${f} ${CMAKE_SOURCE_DIR}/scripts/gen-cnab-layouts ${CMAKE_SOURCE_DIR}/platform/base/registro_posicional.h
      COMMENT "Record layouts of ${rel}"
      VERBATIM)
    list(APPEND c ${out}.cpp)
    list(APPEND h ${out}.h)
  endforeach()
  set(${cpps} ${c} PARENT_SCOPE)
  set(${hs} ${h} PARENT_SCOPE)
endfunction()
