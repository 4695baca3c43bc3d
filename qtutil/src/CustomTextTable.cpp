/*
 * Supplies role names and labels that a deployment can replace with its own wording. init()
 * fetches one text resource, from the registered loader or the launcher, and initFromText() splits
 * it into table_. The getters go through textOr(), which tries the table and then the Qt
 * translation. g_loaderMutex covers the loader alone, so init() must not run while other threads
 * look texts up.
 */
#include "qtutil/CustomTextTable.h"

#include <mutex>

#include <QCoreApplication>

#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::mutex g_loaderMutex;
ResStringLoader g_loader;

QString textOr(const char* key, const char* fallback) {
    QString text = CustomTextTable::instance().getCustomText(QString::fromLatin1(key));
    // An empty entry counts as missing. The context "QObject" has to match the QT_TRANSLATE_NOOP
    // marks below, or the translation is not found.
    return text.isEmpty() ? QCoreApplication::translate("QObject", fallback) : text;
}

}  // namespace

CustomTextTable& CustomTextTable::instance() {
    static CustomTextTable table;
    return table;
}

void CustomTextTable::setResStringLoader(ResStringLoader loader) {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    g_loader = std::move(loader);
}

void CustomTextTable::init(const QString& language) {
    ResStringLoader loader;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // Copied so that the loader runs without the lock and may itself call
        // setResStringLoader().
        loader = g_loader;
    }
    QString text;
    if (loader)
        text = loader(1006);
    else if (LaunchetModuleFrom(moduleHandle()))  // a plug-in of the launcher reads its table
        text = QString::fromStdString(LaunchetString(moduleHandle(), 1006));
    initFromText(language, text);
}

void CustomTextTable::initFromText(const QString& language, const QString& text) {
    language_ = language;
    table_.parse(text, "|", "=");
}

// Two levels of splitting: "HOST=de:Leiter;@:Chair" is stored under HOST, and its value is split
// here by ";" and ":". With language "de" the result is "Leiter"; with "fr", which has no entry,
// it is the "@" default, "Chair". A language entry that is present but empty is returned as it is,
// so "@" is not tried.
QString CustomTextTable::getCustomText(const QString& key) const {
    CmdParamDeal items;
    items.parse(table_.value(key), ";", ":");
    QString text;
    if (items.get(language_, text))
        return text;
    return items.value("@");
}

// The first argument is the key in the custom table, the second the source text for translation.
// They need not agree: MEETING stands for "Live" here.
QString getLiveRoleName() { return textOr("MEETING", QT_TRANSLATE_NOOP("QObject", "Live")); }
QString getInMeetingText() { return textOr("INMEETING", QT_TRANSLATE_NOOP("QObject", "In Meeting")); }
QString getHostRoleName() { return textOr("HOST", QT_TRANSLATE_NOOP("QObject", "Host")); }
QString getDemoRoleName() { return textOr("DEMO", QT_TRANSLATE_NOOP("QObject", "Presenter")); }
QString getAssistantRoleName() { return textOr("ASSISTANT", QT_TRANSLATE_NOOP("QObject", "Assistant")); }
QString getNormalRoleName() {
    return textOr("NORMALACTOR", QT_TRANSLATE_NOOP("QObject", "General Attendee"));
}
QString getAgendaText() { return textOr("AGENDA", QT_TRANSLATE_NOOP("QObject", "Meeting Agenda")); }
QString getParticipantText() { return textOr("PARTICIPANT", QT_TRANSLATE_NOOP("QObject", "Participants")); }
QString getEnterByUrlText() {
    return textOr("ENTERBYURL", QT_TRANSLATE_NOOP("QObject", "Join by Meeting URL"));
}
QString getMeetingRoomText() { return textOr("MEETINGROOM", QT_TRANSLATE_NOOP("QObject", "Meeting Room")); }
QString getUserIdText() { return textOr("USERID", QT_TRANSLATE_NOOP("QObject", "NimbrelID")); }
QString getCompanyMemberText() {
    return textOr("COMPANYMEMBER", QT_TRANSLATE_NOOP("QObject", "Company Member"));
}
QString getCompanyText() { return textOr("COMPANY", QT_TRANSLATE_NOOP("QObject", "Company")); }
QString getContactsText() { return textOr("CONTACTS", QT_TRANSLATE_NOOP("QObject", "zuruv Contacts")); }
QString getJoinText() { return textOr("JOIN", QT_TRANSLATE_NOOP("QObject", "Join Meeting")); }

}  // namespace qtutil
