# Project helpers. Every program and library lands in the program folder ${VT_BIN_DIR};
# test programs land in ${VT_TEST_DIR} and find the libraries through RPATH.
include(GenerateExportHeader)
include(GoogleTest)
include(Layers)
include(Unity)

set(VT_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(VT_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VT_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${VT_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_SKIP_BUILD_RPATH OFF)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# vt_add_library(<name> SHARED|STATIC [OUTPUT_NAME n] [EXPORT_MACRO M] [LAYER l] SOURCES ...
#                [INCLUDES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared library gets <name>_export.h with its export macro (default <NAME>_API). LAYER names the
# library's layer (Layers.cmake: every library declares one; the configure checks what it reaches).
function(vt_add_library name kind)
  cmake_parse_arguments(A "" "OUTPUT_NAME;EXPORT_MACRO;LAYER" "SOURCES;INCLUDES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} ${kind} ${A_SOURCES})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  if(NOT A_EXPORT_MACRO)
    string(TOUPPER "${name}_API" A_EXPORT_MACRO)
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/gen)
  generate_export_header(${name} EXPORT_MACRO_NAME ${A_EXPORT_MACRO}
    EXPORT_FILE_NAME ${gen}/${name}_export.h)
  target_include_directories(${name} PUBLIC ${gen} ${A_INCLUDES})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  if(A_LAYER)
    vt_set_layer(${name} ${A_LAYER})
  endif()
endfunction()

# vt_add_program(<name> SOURCES ... [LIBS ...])
function(vt_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# vt_test_code(<target>): the target is test code. Under the sanitizers it compiles at -O0: the
# optimiser's work on GoogleTest's macros is most of a test source's compile time, while the code
# under test, in its libraries, stays at -O1. It has no debug information unless VT_TEST_DEBUG_INFO
# (its libraries' line tables name the lines of a report; the test's frames keep their function
# names). Without both it compiles in a third less time.
function(vt_test_code target)
  if(VT_SANITIZE OR VT_FUZZ)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(NOT VT_TEST_DEBUG_INFO)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# vt_add_tests_in(<prefix> [DIR <folder>] [GUI] [OWN_MAIN] [PER_CASE] [TIMEOUT s] [SOURCES ...]
#                 [LIBS ...] [INCLUDES ...] [DEFINITIONS ...] [ENVIRONMENT NAME=value ...]
#                 [DEPENDS targets ...] [SUITE_LOCKS <Suite>=<lock> ...] [PCH headers ...])
# One test program <prefix>_tests of every <folder>/*_test.cpp (folder: tests) and the SOURCES.
# Each test suite is a CTest test of its own, <prefix>.<Suite>, its cases run in one process
# (PER_CASE, or VT_TEST_PER_CASE for every program: each case alone, <prefix>.<Suite>.<Case>); the
# suites are listed from the program when ctest starts (not at build time, where a sanitizer build
# would run every program once more). TIMEOUT is a case's; a suite has 30 s a case, at least that.
# GUI programs run with a QApplication, each process on an X server of its own
# (scripts/own-display.sh), so that screen grabs never meet another test's windows; the others with
# a QCoreApplication. OWN_MAIN: the sources bring their main. SUITE_LOCKS: suites that must not
# run beside the other tests holding the same lock (CTest's RESOURCE_LOCK). The program's sources
# use the precompiled header the test programs share (testing/CMakeLists.txt); PCH gives the program
# one of its own, the shared headers and these: for a program of several batches whose sources
# share costly headers beyond those.
function(vt_add_tests_in prefix)
  if(NOT VT_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI;OWN_MAIN;PER_CASE" "DIR;TIMEOUT"
    "SOURCES;EXTRA_SOURCES;LIBS;INCLUDES;DEFINITIONS;ENVIRONMENT;DEPENDS;SUITE_LOCKS;PCH" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR tests)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*_test.cpp)
  if(NOT files)
    message(FATAL_ERROR "vt_add_tests_in(${prefix}): no *_test.cpp in ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}")
  endif()
  set(name ${prefix}_tests)
  add_executable(${name} ${files} ${A_SOURCES} ${A_EXTRA_SOURCES})
  if(A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE vttest)
  elseif(A_GUI)
    target_link_libraries(${name} PRIVATE vttest_gui_main)
  else()
    target_link_libraries(${name} PRIVATE vttest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_include_directories(${name} PRIVATE ${A_INCLUDES})
  vt_test_code(${name})
  # Where a test finds its data files (__FILE__ may be relative under ccache's base folder).
  target_compile_definitions(${name} PRIVATE VT_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" ${A_DEFINITIONS})
  if(A_GUI)
    set(pch_owner vttest_gui_pch)
  else()
    set(pch_owner vttest_pch)
  endif()
  if(A_PCH)
    get_target_property(shared ${pch_owner} PRECOMPILE_HEADERS)
    target_precompile_headers(${name} PRIVATE ${shared} ${A_PCH})
  else()
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VT_TEST_DIR}
    INSTALL_RPATH "$ORIGIN/../bin")
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  # The environment goes through the program's launcher, which lists the cases as well as runs them.
  set(launcher ${CMAKE_COMMAND} -E env VT_BIN_DIR=${VT_BIN_DIR} VT_SOURCE_DIR=${CMAKE_SOURCE_DIR} ${A_ENVIRONMENT})
  if(A_GUI)
    list(APPEND launcher ${CMAKE_SOURCE_DIR}/scripts/own-display.sh)
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  if(VT_TEST_PER_CASE OR A_PER_CASE)
    gtest_discover_tests(${name}
      TEST_PREFIX "${prefix}."
      WORKING_DIRECTORY ${VT_TEST_DIR}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      # Parameterised cases by index: a printed value may hold bytes that change from run to run.
      NO_PRETTY_VALUES
      PROPERTIES TIMEOUT ${A_TIMEOUT})
    return()
  endif()
  # One test a suite (cmake/TestSuites.cmake), listed when ctest starts.
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(locks "")
  foreach(entry ${A_SUITE_LOCKS})
    if(NOT entry MATCHES "^([A-Za-z0-9_]+)=([A-Za-z0-9_]+)$")
      message(FATAL_ERROR "vt_add_tests_in(${prefix}): SUITE_LOCKS entry '${entry}' is not <Suite>=<lock>")
    endif()
    string(APPEND locks "  set_tests_properties(${prefix}.${CMAKE_MATCH_1} PROPERTIES RESOURCE_LOCK ${CMAKE_MATCH_2})\n")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  if(NOT EXISTS [==[${suites_file}]==] OR
     NOT [==[${suites_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR
     NOT [==[${suites_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${CMAKE_SOURCE_DIR}/cmake/TestSuites.cmake]==])
    vt_add_suite_tests(PROGRAM [==[$<TARGET_FILE:${name}>]==] LAUNCHER [==[${launcher}]==]
      PREFIX ${prefix} WORKDIR [==[${VT_TEST_DIR}]==] TIMEOUT ${A_TIMEOUT} CTEST_FILE [==[${suites_file}]==])
  endif()
  include([==[${suites_file}]==])
${locks}else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vt_add_folders(<order> <base> <globs> <elsewhere>): adds every folder below <base> (relative to
# this folder) that a glob of CMakeLists.txt finds, in <order>, except those in VT_SKIP_FOLDERS
# (named from the root) and those added <elsewhere>. A found folder missing from <order> fails the
# configure, so that no folder is left out of the build unnoticed.
function(vt_add_folders order base globs elsewhere)
  set(found)
  foreach(glob ${globs})
    file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${glob})
    foreach(cml ${lists})
      get_filename_component(dir ${cml} DIRECTORY)
      if(NOT dir IN_LIST elsewhere)
        list(APPEND found ${dir})
      endif()
    endforeach()
  endforeach()
  foreach(dir ${found})
    if(NOT dir IN_LIST order)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has a CMakeLists.txt but is not in the "
        "order of folders of ${CMAKE_CURRENT_LIST_FILE}: add it there")
    endif()
  endforeach()
  foreach(dir ${order})
    if(dir IN_LIST found AND NOT "${base}${dir}" IN_LIST VT_SKIP_FOLDERS)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# vt_add_data_folder(<folder> <dest>): copies a folder of skin or resource files into the program
# folder (for example vt_add_data_folder(skin skin) or vt_add_data_folder(Res Res)).
function(vt_add_data_folder folder dest)
  get_filename_component(src ${folder} ABSOLUTE)
  string(MAKE_C_IDENTIFIER "data_${dest}_${src}" tgt)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/*)
  set(outs)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${src} ${f})
    set(out ${VT_BIN_DIR}/${dest}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f} VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  add_custom_target(${tgt} ALL DEPENDS ${outs})
endfunction()

# vt_add_plugin_resources(<target> <name> QSS <file> QRC <file> TS <files>): what a Qt plug-in loads
# from Res/ of the program folder when it starts: its style sheet Res/<name>.qss (copied), its
# resource file Res/<name>.rcc (rcc of the QRC), its translations Res/<name>_<language>.qm
# (lrelease of each <name>_<language>.ts) and Qt's own of each language, Res/qt_<language>.qm
# (the catalogues of Debian's qttranslations5-l10n that the plug-ins use, merged by lconvert).
# They are built with <target>.
find_program(VT_LRELEASE lrelease PATHS /usr/lib/qt5/bin NO_DEFAULT_PATH)
find_program(VT_LCONVERT lconvert PATHS /usr/lib/qt5/bin NO_DEFAULT_PATH)
set(VT_QT_TRANSLATIONS /usr/share/qt5/translations CACHE PATH
  "Qt's own translations (Debian qttranslations5-l10n)")
function(vt_add_plugin_resources target name)
  cmake_parse_arguments(R "" "QSS;QRC" "TS" ${ARGN})
  if(NOT VT_LRELEASE OR NOT VT_LCONVERT)
    message(FATAL_ERROR "lrelease and lconvert of Qt 5 (Debian qttools5-dev-tools) are needed")
  endif()
  set(res ${VT_BIN_DIR}/Res)
  set(outs ${res}/${name}.qss ${res}/${name}.rcc)
  add_custom_command(OUTPUT ${res}/${name}.qss
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${R_QSS} ${res}/${name}.qss
    DEPENDS ${R_QSS} VERBATIM)
  # The pictures the resource file lists are its dependencies too.
  get_filename_component(qrc_dir ${R_QRC} DIRECTORY)
  file(STRINGS ${R_QRC} qrc_lines REGEX "<file[^>]*>[^<]+</file>")
  set(pictures)
  foreach(line ${qrc_lines})
    string(REGEX REPLACE ".*<file[^>]*>([^<]+)</file>.*" "\\1" picture "${line}")
    list(APPEND pictures ${qrc_dir}/${picture})
  endforeach()
  add_custom_command(OUTPUT ${res}/${name}.rcc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${res}
    COMMAND Qt5::rcc -binary ${R_QRC} -o ${res}/${name}.rcc
    DEPENDS ${R_QRC} ${pictures} VERBATIM)
  foreach(ts ${R_TS})
    get_filename_component(base ${ts} NAME_WE)
    string(REGEX REPLACE "^${name}_" "" language ${base})
    add_custom_command(OUTPUT ${res}/${base}.qm
      COMMAND ${CMAKE_COMMAND} -E make_directory ${res}
      COMMAND ${VT_LRELEASE} -silent ${ts} -qm ${res}/${base}.qm
      DEPENDS ${ts} VERBATIM)
    list(APPEND outs ${res}/${base}.qm)
    set(qt_qm ${res}/qt_${language}.qm)
    get_property(made GLOBAL PROPERTY VT_QT_QM_MADE)
    if(NOT qt_qm IN_LIST made)
      set(catalogues)
      foreach(module qtbase qtmultimedia)
        list(APPEND catalogues ${VT_QT_TRANSLATIONS}/${module}_${language}.qm)
      endforeach()
      add_custom_command(OUTPUT ${qt_qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${res}
        COMMAND ${VT_LCONVERT} -i ${catalogues} -o ${qt_qm}
        DEPENDS ${catalogues} VERBATIM)
      add_custom_target(qt_translations_${language} DEPENDS ${qt_qm})
      set_property(GLOBAL APPEND PROPERTY VT_QT_QM_MADE ${qt_qm})
    endif()
    list(APPEND deps qt_translations_${language})
  endforeach()
  add_custom_target(${name}_resources ALL DEPENDS ${outs})
  add_dependencies(${name}_resources ${deps})
  add_dependencies(${target} ${name}_resources)
endfunction()
