# Layers the build enforces. Every library declares its layer (vt_add_library(... LAYER logic), or
# vt_set_layer(<target> <layer>) for one made with add_library); each layer lists the layers its
# libraries may reach through their whole link closure, the private links of shared libraries
# included. vt_check_layers(), run once after every folder is added, fails the configure on a
# library without a layer and lists every breach.
#
# From the bottom up:
#   platform      platform/ (vtwin, vtcom, vtsql), plugin_api and the stand-ins of outside libraries
#   shared        code several programs or modules use (utilix, qtutil, the run log, tagmark) and the
#                 client's Common
#   toolkit       the window toolkit and what is built on it for windows (vtdui, vtbrowser, picvane,
#                 ui_controls, utilix_ui)
#   records       plain structs of the stored and exchanged data, and the host interfaces of modules
#   data          the stores over platform/sql
#   services      the interfaces windows know the client by, over the records; the logic implements them
#   logic         protocol, managers, caches, the cores and SDK wrappers
#   window_logic  a window folder's decisions without painting (<folder>_logic), tested headless
#   windows       toolkit classes that paint and forward
#   module        a module's facade (libfolvane.so, libtallyra.so, libmirrana.so, libkernova.so)
#   program       start-up and the programs
#   tests         test fixtures, probes and helpers; no other layer may reach them
# Imported targets are layered by name (VT_LAYER_IMPORTS_<layer>); any other one (Qt's modules
# without widgets, gloox, OpenSSL, SQLite, ...) is "external", which every layer may reach but the
# layers that keep off it (VT_LAYER_KEEPS_OFF_<layer>).
set(VT_LAYERS platform shared toolkit records data services logic window_logic windows module program tests)

set(VT_LAYER_REACHES_platform platform external)
set(VT_LAYER_REACHES_shared shared ${VT_LAYER_REACHES_platform})
set(VT_LAYER_REACHES_toolkit toolkit ${VT_LAYER_REACHES_shared})
set(VT_LAYER_REACHES_records records ${VT_LAYER_REACHES_shared})
set(VT_LAYER_REACHES_data data ${VT_LAYER_REACHES_records})
# The services are interfaces over the records, so that a window or its window logic, which see
# records and services but never logic or data, does not reach the core through them; the logic,
# which implements them, reaches them.
set(VT_LAYER_REACHES_services services ${VT_LAYER_REACHES_records})
set(VT_LAYER_REACHES_logic logic services ${VT_LAYER_REACHES_data})
set(VT_LAYER_REACHES_window_logic window_logic ${VT_LAYER_REACHES_services})
set(VT_LAYER_REACHES_windows windows toolkit ${VT_LAYER_REACHES_window_logic})
set(VT_LAYER_REACHES_module module windows window_logic services logic data records toolkit shared platform
  external)
set(VT_LAYER_REACHES_program program ${VT_LAYER_REACHES_module})
set(VT_LAYER_REACHES_tests tests ${VT_LAYER_REACHES_program})

set(VT_LAYER_IMPORTS_toolkit Qt5::Widgets Qt5::WebEngineWidgets Qt5::MultimediaWidgets Qt5::OpenGL
  Qt5::PrintSupport Qt5::QuickWidgets)
set(VT_LAYER_IMPORTS_tests GTest::gtest GTest::gtest_main GTest::gmock GTest::gmock_main GTest::GTest
  GTest::Main Qt5::Test PkgConfig::HTTPLIB benchmark::benchmark)

# Imported libraries a layer never reaches, though they are external to the others: patterns of
# their names. The windows and their window logic get messages and bodies as records (the body
# service reads and writes the XML), so the XMPP library, under any of the names the folders import
# it by, stays below them.
set(VT_LAYER_KEEPS_OFF_window_logic "^PkgConfig::(.+_)?GLOOX$")
set(VT_LAYER_KEEPS_OFF_windows ${VT_LAYER_KEEPS_OFF_window_logic})

# A window library or its window logic never reaches the libraries of another window folder (the
# first two parts of the path: client/Login, client/MainWnd, ...); openers go through a service.
set(VT_LAYER_FOLDER_BOUND window_logic windows)
# The window parts: folders of controls and windows without the client's logic that several window
# folders share (the chat input, the generic frame, the window helpers and the page host, the
# conversation model, the trees, the checks of phone calls). Any window folder may reach their libraries; they themselves,
# like a window folder, reach no window folder.
set(VT_LAYER_PARTS_FOLDERS client/Face client/WindowParts client/Conversations client/Trees client/Calls)
# The libraries under these folders are the folder's own: nothing outside the folder reaches them.
set(VT_LAYER_OWN_FOLDERS client launchet elevrun)

# Temporary exemptions, cleared as the code moves. "<target>-><dep>": the check does not follow that
# link (what lies behind it is not checked for <target> through it); "<target>=<layer>": the layer
# of a library whose folder does not declare it yet.
set(VT_LAYER_PENDING)

# vt_set_layer(<target> <layer>)
function(vt_set_layer target layer)
  if(NOT layer IN_LIST VT_LAYERS)
    message(FATAL_ERROR "${target}: unknown layer '${layer}' (layers: ${VT_LAYERS})")
  endif()
  set_property(TARGET ${target} PROPERTY VT_LAYER ${layer})
endfunction()

# The layer of a link item as seen from the top folder, or "" for a plain library file or flag.
# An imported target made in a folder below is not visible here: its name alone says its layer.
function(_vt_layer_of item out)
  set(layer "")
  if(TARGET ${item})
    get_target_property(imported ${item} IMPORTED)
    if(NOT imported)
      get_target_property(layer ${item} VT_LAYER)
      if(NOT layer)
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "EXECUTABLE")
          set(layer program)
        else()
          set(layer none)
        endif()
      endif()
    endif()
  endif()
  if(layer STREQUAL "" AND item MATCHES "::")
    set(layer external)
    foreach(l ${VT_LAYERS})
      if(item IN_LIST VT_LAYER_IMPORTS_${l})
        set(layer ${l})
      endif()
    endforeach()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Every target a target links, privately or not, as target names ($<LINK_ONLY:x> kept, aliases
# resolved); library files, flags and other generator expressions are dropped.
function(_vt_direct_deps target out)
  set(deps)
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(imported ${target} IMPORTED)
    if(imported AND prop STREQUAL "LINK_LIBRARIES")
      continue()
    endif()
    get_target_property(items ${target} ${prop})
    if(NOT items)
      continue()
    endif()
    foreach(item ${items})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item MATCHES "^\\$<" OR item MATCHES "^-" OR item MATCHES "^::@" OR item STREQUAL "")
        continue()
      endif()
      if(TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          set(item ${aliased})
        endif()
      elseif(NOT item MATCHES "::")
        continue()
      endif()
      list(APPEND deps ${item})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# The folder of a target below the top folder, cut to its first <parts> parts ("" outside).
function(_vt_folder_of target parts out)
  set(folder "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
      get_target_property(dir ${target} SOURCE_DIR)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      string(REPLACE "/" ";" rel "${rel}")
      list(LENGTH rel n)
      if(n GREATER parts)
        list(SUBLIST rel 0 ${parts} rel)
      endif()
      list(JOIN rel "/" folder)
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Every target made below <dir>.
function(_vt_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _vt_targets_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether <dep> breaches for <target> of <layer>; the reason in <out>, "" when it does not.
function(_vt_breach target layer dep out)
  set(reason "")
  _vt_layer_of(${dep} dep_layer)
  if(dep_layer STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(dep_layer STREQUAL "none")
    set(reason "${dep} has no layer")
  elseif(NOT dep_layer IN_LIST VT_LAYER_REACHES_${layer})
    set(reason "must not reach ${dep} (layer ${dep_layer})")
  elseif(layer IN_LIST VT_LAYER_FOLDER_BOUND AND dep_layer IN_LIST VT_LAYER_FOLDER_BOUND)
    _vt_folder_of(${target} 2 mine)
    _vt_folder_of(${dep} 2 theirs)
    if(NOT mine STREQUAL theirs AND NOT theirs IN_LIST VT_LAYER_PARTS_FOLDERS)
      set(reason "must not reach ${dep} of another window folder (${theirs})")
    endif()
  endif()
  if(reason STREQUAL "")
    foreach(pattern ${VT_LAYER_KEEPS_OFF_${layer}})
      if(dep MATCHES "${pattern}")
        set(reason "must not reach ${dep}, which the ${layer} layer keeps off")
      endif()
    endforeach()
  endif()
  if(reason STREQUAL "" AND NOT layer STREQUAL "tests")
    _vt_folder_of(${dep} 1 theirs)
    if(theirs IN_LIST VT_LAYER_OWN_FOLDERS)
      _vt_folder_of(${target} 1 mine)
      if(NOT mine STREQUAL theirs)
        set(reason "must not reach ${dep}, which is ${theirs}/'s own")
      endif()
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

function(vt_check_layers)
  set(skipped)
  set(declared)
  foreach(entry ${VT_LAYER_PENDING})
    if(entry MATCHES "^(.+)->(.+)$")
      list(APPEND skipped "${entry}")
    elseif(entry MATCHES "^(.+)=(.+)$")
      if(TARGET ${CMAKE_MATCH_1})
        get_target_property(layer ${CMAKE_MATCH_1} VT_LAYER)
        if(NOT layer)
          vt_set_layer(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        endif()
      endif()
    endif()
  endforeach()

  # Every library declares its layer; a program that declares one (vt_set_layer) is checked too.
  _vt_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(errors)
  set(used)
  foreach(target ${targets})
    get_target_property(layer ${target} VT_LAYER)
    get_target_property(type ${target} TYPE)
    if(NOT layer AND type MATCHES "_LIBRARY$")
      list(APPEND errors "${target} declares no layer (vt_add_library(... LAYER <layer>) or vt_set_layer)")
    endif()
  endforeach()

  foreach(target ${targets})
    get_target_property(layer ${target} VT_LAYER)
    if(NOT layer)
      continue()
    endif()
    # Breadth-first over the link closure, remembering how each target was reached.
    set(queue ${target})
    set(seen ${target})
    string(MAKE_C_IDENTIFIER "via_${target}" key)
    set(${key} ${target})
    while(queue)
      list(POP_FRONT queue current)
      if(NOT TARGET ${current})
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "via_${current}" from)
      _vt_direct_deps(${current} deps)
      foreach(dep ${deps})
        if(dep IN_LIST seen)
          continue()
        endif()
        if("${current}->${dep}" IN_LIST skipped)
          list(APPEND used "${current}->${dep}")
          continue()
        endif()
        list(APPEND seen ${dep})
        string(MAKE_C_IDENTIFIER "via_${dep}" key)
        set(${key} "${${from}} -> ${dep}")
        _vt_breach(${target} ${layer} ${dep} reason)
        if(reason)
          list(APPEND errors "${target} (layer ${layer}) ${reason}: ${${key}}")
        endif()
        list(APPEND queue ${dep})
      endforeach()
    endwhile()
  endforeach()

  foreach(entry ${skipped})
    if(NOT entry IN_LIST used)
      message(AUTHOR_WARNING
        "Layer check: the exemption \"${entry}\" is no longer needed: remove it from VT_LAYER_PENDING")
    endif()
  endforeach()
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Layer check:\n  ${text}")
  endif()
endfunction()
