#include "confera_shared/UrlProtocol.h"

namespace confera {

QString productUrlProtocol(const QString& resourceText) {
    QString protocol = resourceText.toLower();
    if (!protocol.endsWith(QLatin1Char(':')))
        protocol += QLatin1Char(':');
    return protocol;
}

}  // namespace confera
