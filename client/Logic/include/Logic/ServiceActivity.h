// Every reply or push of the service shows the connection alive: the managers post 0x9021 (0, 0)
// to the main window for each, through the core's notifier (null core: nothing). Any thread.
#pragma once

class ICoreContext;

void PostServiceActivity(ICoreContext* core);
