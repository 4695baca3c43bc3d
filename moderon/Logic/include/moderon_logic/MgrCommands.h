// The launcher's commands to the management client ("-do stop", "-do cfg") and what a normal start
// takes from the command text. GUI thread.
#pragma once

#include <QString>

namespace moderon {

enum class MgrCommand { None, Stop, Cfg };

struct MgrCommandLine {
    MgrCommand command = MgrCommand::None;
    QString doValue;  // the "-do" value as given
    QString cfgFile;  // "cfg": the ini file named by "-param" (Base64 of its local 8-bit path)
};

// Parses the command text: items separated by spaces, "key=value" each.
MgrCommandLine parseMgrCommandLine(const QString& command);

// Applies the ini file's REGDEL entries (registry value paths deleted) and then its REGADD entries
// ("path=data" string values written), each in name order, in this user's registry store; deletes
// the file. False when an edit failed (the rest are still tried).
bool applyRegCfg(const QString& iniPath);

}  // namespace moderon
