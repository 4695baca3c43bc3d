#include "MainWnd/MainWnd.h"

bool OpenMainWindow(std::function<void()>) { return false; }
