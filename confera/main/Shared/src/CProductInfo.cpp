/*
 * Gathers the product's texts, icon picture and server choice from the launcher's resources and
 * the settings file. The constructor loads the resource defaults first and then lets configured
 * meeting servers replace them. Most getters return these stored values, while setMeetSvr changes
 * the servers and web base both in memory and in the settings.
 */
#include "confera_shared/CProductInfo.h"

#include <cerrno>

#include <QPixmap>
#include <QStringList>

#include "confera_shared/MainLog.h"
#include "confera_shared/ProductTexts.h"
#include "confera_shared/UrlProtocol.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ScreenHelpers.h"

namespace confera {

namespace {

constexpr int kResProductName = 1000;
constexpr int kResCompanyName = 1001;
constexpr int kResWebDomain = 1002;
constexpr int kResSkinKey = 1003;
constexpr int kResMeetSvrs = 1005;
constexpr int kResStartup = 1009;
constexpr int kResClientName = 1010;
constexpr int kResCompanyWeb = 1012;
constexpr int kResUrlProtocol = 1013;
// The system's "resource not found".
constexpr int kErrResourceNotFound = 1814;

const QString kProductCfg = QStringLiteral("CFG");

}  // namespace

QString loadResString(int id) {
    QString text = QString::fromStdString(LaunchetString(qtutil::moduleHandle(), unsigned(id)));
    // An empty entry looks the same as a missing one here, so both are logged.
    if (text.isEmpty())
        mainLogErr("Get resouce(%d) failed! (err:%d)", id, kErrResourceNotFound);
    return text;
}

QString loadResStringByKey(int id, const QString& key) { return chooseLanguageText(loadResString(id), key); }

CProductInfo& CProductInfo::instance() {
    static CProductInfo* info = new CProductInfo();
    return *info;
}

CProductInfo::CProductInfo() {
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    // Must come before the loadLangResString calls, which choose their text by m_language.
    m_language = settings.readString(QStringLiteral("Language"), kProductCfg);
    m_productName = loadLangResString(kResProductName);
    // Read without a language choice, so the key is the same in every language.
    m_skinKey = loadResString(kResSkinKey);
    m_companyName = loadLangResString(kResCompanyName);
    m_webDomain = loadLangResString(kResWebDomain);
    m_webBase = m_webDomain;
    m_defaultMeetSvrs = loadLangResString(kResMeetSvrs);
    // The defaults must be in place before setMeetSvr runs below, since it either replaces them or
    // falls back to them.
    m_meetSvr = m_defaultMeetSvrs;
    m_companyWeb = loadLangResString(kResCompanyWeb);
    if (m_companyWeb.isEmpty() || m_companyWeb == QLatin1String(";"))
        m_companyWeb = m_webDomain;
    // If the switch is on but the stored list is empty, setMeetSvr turns the switch off and keeps
    // the defaults.
    if (settings.readInt(QStringLiteral("useCfgMeetSvr"), 0, kProductCfg) > 0)
        setMeetSvr(settings.readString(QStringLiteral("cfgMeetSvr"), kProductCfg));
    // The suffix is added to the full program path, so "dir/app" looks for "dir/app.png". A failed
    // load leaves the image null, and icon() then uses the logo.
    if (const LaunchetModule* module = LaunchetModuleFrom(qtutil::moduleHandle()); module && module->path)
        m_iconImage.load(QString::fromUtf8(module->path) + QStringLiteral(".png"));
    // Splits the text into items at ";" and each item into key and value at "=".
    m_startup.parse(loadLangResString(kResStartup), QStringLiteral(";"), QStringLiteral("="));
}

QIcon CProductInfo::icon() const {
    // the launcher's picture; without one the plug-in's own logo
    if (m_iconImage.isNull())
        return QIcon(QStringLiteral(":/Res/logo.png"));
    QIcon icon;
    // Each size is a box that the picture must fit: at 64, a 200x100 picture becomes 64x32.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(
            m_iconImage.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

QPixmap CProductInfo::iconPixmap(int width, int height) const {
    const float scale = qtutil::getScreenScale();
    // Fractions are cut off: 15 at scale 1.5 asks for 22 pixels, not 22.5.
    return icon().pixmap(int(float(width) * scale), int(float(height) * scale));
}

QString CProductInfo::urlProtocol() {
    // Read once and kept for the life of the process, unlike clientName().
    static const QString protocol = productUrlProtocol(loadResString(kResUrlProtocol));
    return protocol;
}

QString CProductInfo::clientName() const { return loadLangResString(kResClientName); }

QString CProductInfo::webUrl(const QString& path) const { return joinWebUrl(m_webBase, path); }

bool CProductInfo::isItemHidden(const QString& key) const { return isHiddenValue(startupValue(key)); }

bool CProductInfo::isItemDisabled(const QString& key) const {
    return startupValue(key).contains(QLatin1String("disable"));
}

void CProductInfo::setMeetSvr(const QString& list) {
    qtutil::NBIniDatFile& settings = qtutil::NBIniDatFile::instance();
    // Empty parts are dropped, so ";" counts as an empty list and ";a;b" has "a" as its first
    // server.
    const QStringList servers = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (servers.isEmpty()) {
        // The stored cfgMeetSvr list stays in the settings; the switch alone takes it out of use.
        settings.writeInt(QStringLiteral("useCfgMeetSvr"), 0, kProductCfg);
        m_meetSvr = m_defaultMeetSvrs;
        m_webBase = m_webDomain;
        return;
    }
    // The list is written before the switch, so the switch is not turned on while an old list is
    // still stored.
    settings.writeString(QStringLiteral("cfgMeetSvr"), list, kProductCfg);
    settings.writeInt(QStringLiteral("useCfgMeetSvr"), 1, kProductCfg);
    // Keeps the list as given, whereas the web base takes one server: "a;b" gives meetSvr "a;b"
    // and web base "a".
    m_meetSvr = list;
    m_webBase = servers.first();
}

}  // namespace confera
