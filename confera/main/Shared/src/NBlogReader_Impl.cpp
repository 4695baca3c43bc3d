#include "confera_shared/NBlogReader_Impl.h"

#include "scrivo/Scrivo.h"

namespace confera {

NBlogReader_Impl& NBlogReader_Impl::instance() {
    // Never freed: the report library keeps the pointer until the process ends.
    static NBlogReader_Impl* reader = new NBlogReader_Impl();
    return *reader;
}

int NBlogReader_Impl::query(int question) { return ScrivoQuery(question); }

QByteArray NBlogReader_Impl::recentLog() {
    QByteArray text(kRecentLogBytes, '\0');
    int length = ScrivoReadRecent(text.data(), kRecentLogBytes, 1);
    text.truncate(length < 0 ? 0 : qMin(length, kRecentLogBytes));
    return text;
}

}  // namespace confera
