#include "moderon_logic/StartCommand.h"

#include "qtutil/CmdLineCoding.h"
#include "qtutil/NBMTCmdLineAnalyse.h"

namespace moderon {

QString reencodeStartCommand(const QString& text, bool* decoded) {
    QString prefix;
    QString lines;
    const bool ok = qtutil::decodeCmdLine(text, prefix, lines);
    if (decoded)
        *decoded = ok;
    qtutil::NBMTCmdLineAnalyse params;
    params.setPrefix(prefix);
    params.parse(lines, QStringLiteral("\n"), QStringLiteral("="));
    return qtutil::prefixBase64Encoded(params.prefix(),
                                       params.join(QStringLiteral("\n"), QStringLiteral("=")));
}

}  // namespace moderon
