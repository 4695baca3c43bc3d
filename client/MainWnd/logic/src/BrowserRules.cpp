/*
 * Moves progress by tens below 90, then by ones, stopping at 99.
 */
#include "MainWndLogic/BrowserRules.h"

int NextProgress(int value, bool* stop) {
    *stop = false;
    if (value <= 89)
        return value + 10;
    if (value <= 98)
        return value + 1;
    *stop = true;
    return value;
}
