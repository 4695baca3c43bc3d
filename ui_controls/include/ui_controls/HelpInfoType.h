// The meeting window's help tips: 58 help types (0 to 57; 58 stands for none) and their table of
// limits and state-file keys.
#pragma once

#include <QtGlobal>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

typedef int HelpInfoTypeDef;

constexpr HelpInfoTypeDef kHelpTypeCount = 58;
constexpr HelpInfoTypeDef kHelpTypeNone = 58;
// A per-meeting or total limit of this value means no limit.
constexpr quint16 kNoHelpLimit = 65535;

struct HelpInfoRow {
    int type;
    int autoPop;
    // The do-not-show-again box a bubble offers: 0 none, 1 this meeting, 2 next time.
    int notAgainOption;
    quint16 perMeetingLimit;
    quint16 totalLimit;
    const char* key;
};

// The table, one row per type in type order, and its row count.
const HelpInfoRow* helpInfoTable();
int helpInfoTableSize();

}  // namespace ui_controls
