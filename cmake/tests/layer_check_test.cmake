# Configures the fixture: clean (passes), the toolkit held privately by a shared library (passes), a
# logic library reaching the toolkit through a static library (fails), a shared library reaching a
# program's folder (fails).
# cmake -DVT_CMAKE_DIR=<cmake dir> -DWORK=<scratch dir> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/layers)
foreach(case "clean;;0" "behind_shared;-DVT_BEHIND_SHARED=ON;0" "toolkit;-DVT_BREACH=ON;1" "folder;-DVT_BREACH_FOLDER=ON;1")
  list(GET case 0 name)
  list(GET case 1 option)
  list(GET case 2 must_fail)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${WORK}/${name} -DVT_CMAKE_DIR=${VT_CMAKE_DIR} ${option}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(must_fail AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: the configure passed, the layer check should have failed it")
  endif()
  if(must_fail AND NOT err MATCHES "Layer check:")
    message(FATAL_ERROR "${name}: failed without the layer check's message:\n${err}")
  endif()
  if(NOT must_fail AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the configure failed:\n${err}")
  endif()
endforeach()
