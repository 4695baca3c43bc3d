// The product's texts and switches, read once from the launcher's string table (the module handle
// Init receives) and the settings file. Built on first use on the GUI thread after the settings
// file is set; read-only afterwards except setMeetSvr.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "qtutil/CmdParamDeal.h"

namespace confera {

// A string of the launcher's table; empty, with an error line, when missing.
QString loadResString(int id);
// The alternative of a "@:" text for the key (chooseLanguageText).
QString loadResStringByKey(int id, const QString& key);

class CProductInfo {
public:
    static CProductInfo& instance();
    CProductInfo();

    // The product icon: the launcher's picture beside its program ("<program>.png", as its strings
    // are "<program>.strings") at 16 to 256 pixels; without one the plug-in's own logo
    // (":/Res/logo.png"). GUI application only.
    QIcon icon() const;
    // A pixmap of the icon at the size times the screen scale.
    QPixmap iconPixmap(int width, int height) const;
    // The picture the icon is drawn from; null when the launcher has none.
    const QImage& iconImage() const { return m_iconImage; }
    QString language() const { return m_language; }
    QString skinKey() const { return m_skinKey; }
    QString productName() const { return m_productName; }
    QString companyName() const { return m_companyName; }
    QString webDomain() const { return m_webDomain; }
    QString defaultMeetSvrs() const { return m_defaultMeetSvrs; }
    QString webBase() const { return m_webBase; }
    // String 1012, else (empty or ";") the web domain.
    QString companyWeb() const { return m_companyWeb; }
    // The meeting servers in use: the configured list, else the default one.
    QString meetSvr() const { return m_meetSvr; }
    // Lower case, ending with ':'.
    static QString urlProtocol();
    // String 1010 in the stored language, read on each call.
    QString clientName() const;
    bool isBrandCode(const QString& text) const { return m_skinKey == text; }
    QString webUrl(const QString& path) const;
    QString startupValue(const QString& key) const { return m_startup.value(key); }
    bool isItemHidden(const QString& key) const;
    // The item's switch contains "disable" (case-sensitive).
    bool isItemDisabled(const QString& key) const;
    // Stores a ';'-separated server list as the configured servers (an empty one switches them
    // off) and makes its first server the web base.
    void setMeetSvr(const QString& list);

private:
    QString loadLangResString(int id) const { return loadResStringByKey(id, m_language); }

    QString m_language;
    QImage m_iconImage;
    QString m_skinKey;
    QString m_productName;
    QString m_companyName;
    QString m_webDomain;
    QString m_defaultMeetSvrs;
    QString m_webBase;
    QString m_companyWeb;
    QString m_meetSvr;
    qtutil::CmdParamDeal m_startup;
};

}  // namespace confera
