// The meeting plug-in's command text (a URL command from a browser or another program): its
// decoding, the parameter lines, the parameters read from them, and the URL protocol check. The
// text is also read as the probe's delay list of another member's system status, each entry shown
// as its row.
#include <cstdint>
#include <string>

#include <QString>

#include "FuzzSupport.h"
#include "confera_logic/NetStatusRules.h"
#include "confera_logic/ShellRules.h"
#include "confera_logic/UserStatusRules.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/CmdLineCoding.h"
#include "qtutil/NBMTCmdLineAnalyse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString command = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString prefix;
    QString lines;
    const bool decoded = qtutil::decodeCmdLine(command, prefix, lines);
    // Undecodable text still reaches the parameter reader as it stands: it must hold either way.
    qtutil::NBMTCmdLineAnalyse& params = qtutil::NBMTCmdLineAnalyse::instance();
    params.setPrefix(prefix);
    params.parse(decoded ? lines : command, QStringLiteral("\n"), QStringLiteral("="));
    qtutil::CAppParameterI& app = qtutil::CAppParameterI::instance();
    app.parse();
    const QString smName = app.getSmName();
    fuzz::Check(smName.isEmpty() || qtutil::isSafeName(smName), "an unsafe instance name was taken");
    fuzz::Check(confera::instanceBlockName(smName, QStringLiteral("skin")).size() <= 64 || smName.isEmpty(),
                "a block name longer than a safe name");

    if (decoded) {
        QString prefixAgain;
        QString linesAgain;
        fuzz::Check(qtutil::decodeCmdLine(qtutil::encodeCmdLine(prefix, lines), prefixAgain, linesAgain) &&
                        prefixAgain == prefix && linesAgain == lines,
                    "an encoded command does not decode to what was encoded");
    }
    const QString key = confera::urlProtocolKey(prefix);
    fuzz::Check(key == key.toLower(), "a protocol key that is not lower case");
    confera::checkUrlProtocol(prefix, confera::productUrlProtocol(QStringLiteral("Veltis")));

    for (const confera::StatusDelay& entry :
         confera::parseStatusDelays(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        fuzz::Check(!confera::probeRowText(entry.time, entry.delay).isEmpty(), "a probe row without a text");
    return 0;
}
