# The layer check against the fixture of layers/: each case adds one breach, which must fail the
# configure with the check's message naming it; the fixture as it is, and a breach the exemptions
# list, pass. Then the real tree must pass.
# cmake -DVT_CMAKE_DIR=<cmake dir> -DVT_SOURCE_DIR=<tree> -DVT_GENERATOR=<generator> -DWORK=<scratch dir>
#       -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/layers)

# case | exemptions | the message of the breach ("" when the configure must pass)
set(cases
  "clean||"
  "data_logic|data->logic|"
  "data_logic||data \\(layer data\\) must not reach logic \\(layer logic\\): data -> logic"
  "records_logic||records \\(layer records\\) must not reach logic \\(layer logic\\)"
  "window_logic||login \\(layer windows\\) must not reach logic \\(layer logic\\): login -> logic"
  "services_logic||services \\(layer services\\) must not reach logic \\(layer logic\\): services -> logic"
  "services_logic||login \\(layer windows\\) must not reach logic \\(layer logic\\): login -> login_logic -> services -> logic"
  "window_folder||login \\(layer windows\\) must not reach mainwnd of another window folder \\(client/MainWnd\\)"
  "page_links_mainwnd||liveclass \\(layer windows\\) must not reach mainwnd of another window folder \\(client/MainWnd\\)"
  "mainwnd_links_page||mainwnd \\(layer windows\\) must not reach liveclass of another window folder \\(client/LiveClass\\)"
  "page_logic_links_mainwnd_logic||liveclass_logic \\(layer window_logic\\) must not reach mainwnd_logic of another window folder"
  "parts_window_folder||face \\(layer windows\\) must not reach mainwnd of another window folder \\(client/MainWnd\\)"
  "parts_window_logic_folder||face_logic \\(layer window_logic\\) must not reach login_logic of another window folder"
  "window_logic_folder||login_logic \\(layer window_logic\\) must not reach mainwnd_logic of another window folder"
  "window_codec||chatui \\(layer windows\\) must not reach codec \\(layer logic\\): chatui -> codec"
  "window_gloox||chatui \\(layer windows\\) must not reach PkgConfig::GLOOX, which the windows layer keeps off"
  "window_logic_gloox||login_logic \\(layer window_logic\\) must not reach PkgConfig::MODULE_GLOOX, which the window_logic layer keeps off"
  "gloox_behind_records||chatui \\(layer windows\\) must not reach PkgConfig::GLOOX, which the windows layer keeps off: chatui -> bodies -> PkgConfig::GLOOX"
  "behind_shared||logic \\(layer logic\\) must not reach vtdui \\(layer toolkit\\): logic -> utilix -> vtdui"
  "behind_shared|utilix->vtdui|"
  "behind_static||logic \\(layer logic\\) must not reach vtdui \\(layer toolkit\\): logic -> helpers -> vtdui"
  "imported_toolkit||logic \\(layer logic\\) must not reach Qt5::Widgets \\(layer toolkit\\)"
  "hidden_import||logic \\(layer logic\\) must not reach Qt5::WebEngineWidgets \\(layer toolkit\\)"
  "own_folder||logic \\(layer logic\\) must not reach launchet_api, which is launchet/'s own"
  "reach_tests||logic \\(layer logic\\) must not reach fixture \\(layer tests\\)"
  "no_layer||unlayered declares no layer")

# One build folder for all cases: each configure after the first finds the compiler in the cache.
file(REMOVE_RECURSE ${WORK}/fixture)
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 pending)
  list(GET case 2 breach)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${WORK}/fixture -DVT_CMAKE_DIR=${VT_CMAKE_DIR}
      -DVT_CASE=${name} -DVT_PENDING=${pending}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(breach STREQUAL "")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name} (exempt: '${pending}'): the configure failed:\n${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the configure passed, the layer check should have failed it")
  else()
    string(REGEX REPLACE "\n *" " " flat "${err}")
    if(NOT flat MATCHES "Layer check:.*${breach}")
      message(FATAL_ERROR "${name}: failed without the layer check's message \"${breach}\":\n${err}")
    endif()
  endif()
endforeach()

# The real tree. Its build folder is kept between runs, so that later runs only configure again.
set(tree ${WORK}/tree)
if(EXISTS ${tree}/CMakeCache.txt)
  file(STRINGS ${tree}/CMakeCache.txt home REGEX "^CMAKE_HOME_DIRECTORY:")
  if(NOT home STREQUAL "CMAKE_HOME_DIRECTORY:INTERNAL=${VT_SOURCE_DIR}")
    file(REMOVE_RECURSE ${tree})
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${VT_SOURCE_DIR} -B ${tree} -G ${VT_GENERATOR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the real tree does not configure:\n${err}")
endif()
