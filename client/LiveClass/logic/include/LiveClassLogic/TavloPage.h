// What the live-class page decides without a window: the requests of a click on a school or a
// class, the class page's address, what a left class leads to.
#pragma once

#include <string>

#include "Services/LiveClassService.h"
#include "win/WinDef.h"

// A school was clicked: its information, then its classes (answers to hwnd, 0xA164 and 0xA161).
void AskForSchool(ILiveClassService& liveClasses, const std::string& schoolId, HWND hwnd);
// A class was clicked: its information, then its members (0xA165 and 0xA162).
void AskForClass(ILiveClassService& liveClasses, const std::string& classId, HWND hwnd);

// The class's editing page at the service: its path and the class id percent-encoded ("" when the
// service address is unknown). A button outside a class gives the path without an id.
std::string ClassPageAddress(const std::string& serviceAddress, const std::string& classId);

// The text shown when leaving a class failed: the service's, "退出班级失败" when it gave none.
std::string LeaveFailureText(const std::string& error);

// A class was left and its node removed: the schools are asked again when its school's tree has at
// most one row left (the school's own: the last class went).
inline bool SyncSchoolsAfterLeave(int rowsLeft) { return rowsLeft <= 1; }
