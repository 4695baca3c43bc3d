// A count badge laid over a host widget: shows the count of its kind, at most 99, and hides at 0.
// It binds itself to QDataRemindCtrl for its lifetime. GUI thread only.
#pragma once

#include <QLabel>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class RemindItemInfo : public QLabel {
    Q_OBJECT
public:
    // The kinds the meeting windows post; the controller does not interpret them.
    enum REMIND_TYPE { RemindQuestionPanel = 2, RemindChat = 4, RemindQaList = 7 };

    // A badge over host (a child of it), taking the current count of its kind.
    RemindItemInfo(REMIND_TYPE type, QWidget* host);
    ~RemindItemInfo() override;

    REMIND_TYPE remindType() const { return m_remindType; }
    int count() const { return m_count; }
    QWidget* host() const { return m_host; }

    // The rectangle the badge covers, in the host's coordinates.
    virtual QRect targetRect() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setCountValue(int count);

private:
    REMIND_TYPE m_remindType;
    int m_count = 0;
    QWidget* m_host;
};

}  // namespace ui_controls

Q_DECLARE_METATYPE(ui_controls::RemindItemInfo::REMIND_TYPE)
