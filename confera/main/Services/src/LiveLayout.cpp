/*
 * Passes resolution codes to a settable function and ignores them while it is unset.
 */
#include "confera_services/LiveLayout.h"

LiveLayout& LiveLayout::instance() {
    static LiveLayout layout;
    return layout;
}

void LiveLayout::applyResolutionCode(int code) const {
    if (applyResolution)
        applyResolution(code);
}
