# Project helpers. Every program and library lands in the program folder ${VT_BIN_DIR};
# test programs land in ${VT_TEST_DIR} and find the libraries through RPATH.
include(GenerateExportHeader)
include(Layers)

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
# library's layer (Layers.cmake), whose forbidden links the configure checks.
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

# vt_register_gui_test(<target>): a test with windows of its own runs on an X server of its own
# (scripts/own-display.sh), so that screen grabs never meet another test's windows.
function(vt_register_gui_test name)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/own-display.sh $<TARGET_FILE:${name}>
    WORKING_DIRECTORY ${VT_TEST_DIR})
endfunction()

# vt_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT s])
# GUI tests run with a QApplication; the others with a QCoreApplication.
function(vt_add_test name)
  if(NOT VT_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE vttest_gui_main)
  else()
    target_link_libraries(${name} PRIVATE vttest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # Where a test finds its data files (__FILE__ may be relative under ccache's base folder).
  target_compile_definitions(${name} PRIVATE VT_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VT_TEST_DIR}
    INSTALL_RPATH "$ORIGIN/../bin")
  if(A_GUI)
    vt_register_gui_test(${name})
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${VT_TEST_DIR})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "VT_BIN_DIR=${VT_BIN_DIR};VT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# vt_add_tests_in(<prefix> [LIBS ...] [GUI]): one test program per tests/*_test.cpp of the folder.
function(vt_add_tests_in prefix)
  cmake_parse_arguments(A "GUI" "" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  foreach(f ${files})
    get_filename_component(base ${f} NAME_WE)
    if(A_GUI)
      vt_add_test(${prefix}_${base} SOURCES ${f} ${A_EXTRA_SOURCES} LIBS ${A_LIBS} GUI)
    else()
      vt_add_test(${prefix}_${base} SOURCES ${f} ${A_EXTRA_SOURCES} LIBS ${A_LIBS})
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
