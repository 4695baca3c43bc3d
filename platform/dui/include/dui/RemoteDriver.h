// The test driver across processes: when the environment variable of dui/DriverWire.h names a
// socket, the program listens on it and answers a test's requests (list windows, find a control by
// window class or caption and name, read its text and state, click, type, paste, send a key, post a
// message, grab a picture) on the UI thread through CTestDriver. Nothing listens when it is unset.
// Peers of other users are refused; the text of a password edit is never read or typed.
#pragma once

#include "dui/UIDefine.h"

namespace DuiLib {

// After the application object exists; true when it listens. Ends with the application.
VTDUI_API bool StartRemoteDriverFromEnvironment();

}  // namespace DuiLib
