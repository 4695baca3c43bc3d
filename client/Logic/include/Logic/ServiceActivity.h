// Every reply or push of the service shows the connection alive: the managers post 0x9021 (0, 0)
// to the main window for each. Any thread.
#pragma once

void PostServiceActivity();
