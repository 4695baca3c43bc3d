// The question list page: filter buttons with counts, the question table, "Close" (questions off
// for the audience), "Export All" and "Clear All"; it keeps the new-question count and the
// unanswered count as remind counts. One per process, hidden when closed. GUI thread only.
#pragma once

#include "plenova/CQAMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QPushButton;
class QRadioButton;
class ansTableWidget;

class nRealTimeComUI : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Made on first use with the main window as parent.
    static nRealTimeComUI* instance();
    static nRealTimeComUI* existing();
    ~nRealTimeComUI() override;

    int filter() const { return m_filter; }
    int newCount() const { return m_newCount; }
    ansTableWidget* table() const { return m_table; }
    // 0 "All", 1 "Unanswered", 2 "Answered", 3 "Published".
    QRadioButton* filterButton(int filter) const;
    QPushButton* closeButton() const { return m_closeBtn; }
    QPushButton* exportButton() const { return m_exportBtn; }
    QPushButton* clearButton() const { return m_clearBtn; }

signals:
    void s_tableRowChange();
    void s_closeQuestion();

public slots:
    void slot_stateChecked();
    void slot_publicQues(int id, bool publish);
    void slot_modifyQues(int id);
    void slot_delQues(int id);
    void slot_addQues(int id);
    void slot_lockQues(int id, Plenova::QuesDeal deal);
    void slot_replyQuesNotify(int id);
    void slot_exportQuesData();
    void slot_clearAllQuesData();
    void slot_delAllQues();
    void slot_lockQuesFail(int id, bool lock, PLENOVA_ERR_DEF code);
    void slot_replyQuesFail(int id, PLENOVA_ERR_DEF code);
    void slot_modifyQuesFail(int id, PLENOVA_ERR_DEF code);
    void slot_delQuesFail(int id, PLENOVA_ERR_DEF code);
    void slot_publicQuesFail(int id, bool publish, PLENOVA_ERR_DEF code);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit nRealTimeComUI(QWidget* parent);
    void buildForm();
    void restoreFilter();
    void connectEngine();
    void initData();
    void fillTable(int filter);
    void updateCounts(int filter);
    void setNewCount(int count, int seenId);
    void showFailure(const QString& text, PLENOVA_ERR_DEF code);
    QString meetingSection() const;

    QWidget* m_client = nullptr;
    QRadioButton* m_filterButtons[4] = {};
    QPushButton* m_closeBtn = nullptr;
    QPushButton* m_exportBtn = nullptr;
    QPushButton* m_clearBtn = nullptr;
    ansTableWidget* m_table = nullptr;
    int m_filter = 0;
    int m_newCount = 0;
};
