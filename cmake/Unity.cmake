# The unity build (VT_UNITY): each target compiles its sources in batches, so the headers they share
# are read and their inline code generated once a batch. A batch gathers a target's sources in their
# order until their measured costs (cmake/unity-costs.txt: each source's compile time alone, which
# scripts/unity-costs.py measures) reach VT_UNITY_BUDGET seconds: cheap sources share the headers'
# parse in large batches, costly ones stay in small. A source not measured yet counts as
# VT_UNITY_NEW_COST. A source whose file-local names (anonymous namespaces, statics, macros) collide
# with another source of its target is compiled on its own: list it below, by its path from the
# source root (so is every source that includes X11's headers, whose macros break Qt's).
# scripts/unity-check.py finds such sources.
set(VT_UNITY_BUDGET 40 CACHE STRING "Seconds of measured compile time (alone) that a unity batch gathers")
set(VT_UNITY_NEW_COST 5 CACHE STRING "Seconds a source not in cmake/unity-costs.txt counts as")
set(VT_UNITY_SKIP
  bridgeon/wrapper/src/BroadcastInterfaceImpl.cpp
  bridgeon/wrapper/src/FileConvertInterfaceImpl.cpp
  bridgeon/wrapper/src/FileTransferInterfaceImpl.cpp
  bridgeon/wrapper/src/InviteInterfaceImpl.cpp
  bridgeon/wrapper/src/LoginInterfaceImpl.cpp
  bridgeon/wrapper/src/MediaInterfaceImpl.cpp
  bridgeon/wrapper/src/MemberInterfaceImpl.cpp
  bridgeon/wrapper/src/PSTNControlInterfaceImpl.cpp
  bridgeon/wrapper/src/PagelensInterfaceImpl.cpp
  bridgeon/wrapper/src/ScreenShareInterfaceImpl.cpp
  bridgeon/wrapper/src/VideoInterfaceImpl.cpp
  bridgeon/wrapper/src/WhiteBoardInterfaceImpl.cpp
  bridgeon/wrapper/tests/conversions_test.cpp
  bridgeon/wrapper/tests/file_transfer_test.cpp
  bridgeon/wrapper/tests/frame_test.cpp
  bridgeon/wrapper/tests/invite_test.cpp
  bridgeon/wrapper/tests/media_test.cpp
  bridgeon/wrapper/tests/member_test.cpp
  carvokit/core/src/ScreenInfo.cpp
  carvokit/core/src/VEncode.cpp
  carvokit/core/tests/colour_count_test.cpp
  carvokit/core/tests/recorded_frames_test.cpp
  carvokit/tests/sdk_capture_test.cpp
  carvolink/tests/wrapper_test.cpp
  client/AuxWindows/src/GlobalHotKeys.cpp
  client/AuxWindows/tests/hot_keys_test.cpp
  client/Common/tests/http_util_test.cpp
  client/Face/logic/src/FaceText.cpp
  client/Logic/src/ContactMgr.cpp
  client/Logic/src/InformManager.cpp
  client/Logic/tests/file_trans_parts_test.cpp
  client/Logic/tests/group_payload_test.cpp
  client/Logic/tests/meeting_service_test.cpp
  client/Logic/tests/tavlo_actions_test.cpp
  client/MainWnd/ChatUI/src/ChatUI.cpp
  client/MainWnd/src/InputIdle.cpp
  client/main/tests/two_programs_test.cpp
  common/src/ImageUtil.cpp
  common/tests/qrcode_test.cpp
  kernova/Data/src/TableMeetingInfo.cpp
  kernova/Data/src/TableMeetingMember.cpp
  kernova/Data/src/TableMeetingRecord.cpp
  kernova/Data/src/TableTag.cpp
  kernova/src/Plenova/ConvertMemberCallback.cpp
  kernova/src/Plenova/ConvertWhiteBoardCallback.cpp
  kernova/src/Tasks/TaskLiveRequests.cpp
  kernova/tests/task_timer_test.cpp
  launchet/download/tests/multi_download_test.cpp
  mirrana/Logic/src/TopWindows.cpp
  outside/plenova/src/CFileTransfer.cpp
  outside/plenova/src/CInvite.cpp
  outside/plenova/src/CLoginMgr.cpp
  outside/plenova/src/CMemberMgr.cpp
  outside/plenova/src/FileSvrCover.cpp
  outside/plenova/src/MediaMgr.cpp
  outside/plenova/src/VPstnCtrol.cpp
  outside/plenova/src/VScreenShare.cpp
  outside/plenova/src/VideoMgr.cpp
  outside/plenova/src/WhiteBoardMgr.cpp
  platform/dui/src/EditUI.cpp
  platform/dui/src/ListUI.cpp
  platform/dui/src/TreeViewUI.cpp
  platform/dui/tests/controls_test.cpp
  platform/dui/tests/dropping_window_test.cpp
  platform/dui/tests/edit_test.cpp
  platform/dui/tests/list_test.cpp
  platform/dui/tests/popup_shadow_test.cpp
  platform/dui/tests/popup_test.cpp
  platform/dui/tests/popup_window_test.cpp
  platform/dui/tests/richedit_ole_interface_test.cpp
  platform/dui/tests/tree_test.cpp
  platform/dui/tests/window_test.cpp
  platform/win/src/SyncMutex.cpp
  ui_controls/src/MypicsWidget.cpp
  ui_controls/src/QFindDlg.cpp
  ui_controls/src/popMenuCtrl.cpp
)

# Marks the listed sources of every target in the tree and puts the others in batches by cost (run
# once, after every folder is added).
function(vt_apply_unity)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(skip)
  foreach(path ${VT_UNITY_SKIP})
    list(APPEND skip ${CMAKE_SOURCE_DIR}/${path})
  endforeach()
  # Costs in tenths of a second, by path from the source root.
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/unity-costs.txt lines REGEX "^[0-9]+\\.[0-9] ")
  foreach(line ${lines})
    if(line MATCHES "^([0-9]+)\\.([0-9]) (.+)$")
      set("cost_${CMAKE_MATCH_3}" "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    endif()
  endforeach()
  math(EXPR budget "${VT_UNITY_BUDGET} * 10")
  math(EXPR new_cost "${VT_UNITY_NEW_COST} * 10")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(sources ${target} SOURCES)
      get_target_property(unity ${target} UNITY_BUILD)
      if(NOT sources OR NOT unity)
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      set(batch 0)
      set(sum 0)
      foreach(source ${sources})
        if(NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE full)
        if(full IN_LIST skip)
          set_source_files_properties(${full} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          continue()
        endif()
        get_source_file_property(alone ${full} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
          continue()
        endif()
        cmake_path(RELATIVE_PATH full BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
        set(cost ${new_cost})
        if(DEFINED "cost_${rel}")
          set(cost "${cost_${rel}}")
        endif()
        math(EXPR next "${sum} + ${cost}")
        if(sum GREATER 0 AND next GREATER budget)
          math(EXPR batch "${batch} + 1")
          set(next ${cost})
        endif()
        set(sum ${next})
        set_source_files_properties(${full} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${batch})
      endforeach()
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    endforeach()
  endwhile()
endfunction()
