// The edition's display words (the word for a meeting, role names), per language, from string
// 1006 of the launcher's string resources, with translated defaults.
#pragma once

#include <functional>

#include <QString>

#include "qtutil/CmdParamDeal.h"
#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Reads a string of the launcher's string resources by id ("" when missing). The shell installs
// its product-information reader before init.
using ResStringLoader = std::function<QString(int id)>;

class CustomTextTable {
public:
    // The process-wide table.
    static CustomTextTable& instance();
    static void setResStringLoader(ResStringLoader loader);

    // Keeps the language ("zh_CN", "en_US") and reads string 1006: entries "KEY=items" joined by
    // '|', items "language:text" joined by ';', "@" standing for every other language.
    void init(const QString& language);
    void initFromText(const QString& language, const QString& text);
    // The text of the current language, else of "@", else "".
    QString getCustomText(const QString& key) const;

private:
    QString language_;
    CmdParamDeal table_;
};

inline void initCustomTexts(const QString& language) { CustomTextTable::instance().init(language); }
inline void initTermTexts(const QString& language) { CustomTextTable::instance().init(language); }

QString getLiveRoleName();
QString getInMeetingText();
QString getHostRoleName();
QString getDemoRoleName();
QString getAssistantRoleName();
QString getNormalRoleName();
QString getAgendaText();
QString getParticipantText();
QString getEnterByUrlText();
QString getMeetingRoomText();
QString getUserIdText();
QString getCompanyMemberText();
QString getCompanyText();
QString getContactsText();
QString getJoinText();

}  // namespace qtutil
