// Small rules of the browser windows.
#pragma once

#include <string>

// The progress bar while a page loads (a 500 ms timer): up to 89 in steps of 10, then by 1 to 99,
// where it waits (stop set) for the load's end.
int NextProgress(int value, bool* stop);
