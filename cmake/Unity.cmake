# The unity build (VT_UNITY): each target compiles its sources in batches, so the headers they share
# are read and their inline code generated once a batch. A source whose file-local names (anonymous
# namespaces, statics, macros) collide with another source of its target is compiled on its own:
# list it below, by its path from the source root (so is every source that includes X11's headers,
# whose macros break Qt's). scripts/unity-check.py finds such sources.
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
  client/Logic/tests/group_payload_test.cpp
  client/Logic/tests/tavlo_actions_test.cpp
  client/MainWnd/ChatUI/src/ChatUI.cpp
  client/MainWnd/src/InputIdle.cpp
  common/src/ImageUtil.cpp
  common/tests/qrcode_test.cpp
  kernova/Data/src/TableMeetingInfo.cpp
  kernova/Data/src/TableMeetingMember.cpp
  kernova/Data/src/TableMeetingRecord.cpp
  kernova/Data/src/TableTag.cpp
  kernova/src/Plenova/ConvertMemberCallback.cpp
  kernova/src/Plenova/ConvertWhiteBoardCallback.cpp
  kernova/src/Tasks/TaskLiveRequests.cpp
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
  platform/dui/src/ListUI.cpp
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
)

# Marks the listed sources of every target in the tree (run once, after every folder is added).
function(vt_apply_unity_skips)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(skip)
  foreach(path ${VT_UNITY_SKIP})
    list(APPEND skip ${CMAKE_SOURCE_DIR}/${path})
  endforeach()
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(sources ${target} SOURCES)
      if(NOT sources)
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE full)
        if(full IN_LIST skip)
          set_source_files_properties(${full} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
