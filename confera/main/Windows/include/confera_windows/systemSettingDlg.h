// The settings dialog: one long-lived frameless dialog with the live, camera, audio, hot-key and
// About pages behind the kit's tab bar; each page is driven by a tabBase controller. Opened on a
// page through showDlg; closing only hides it, so every later showDlg shows the same dialog with
// its state kept. There is no OK or Cancel: the pages apply each change at once. GUI thread only.
#pragma once

#include <array>
#include <functional>

#include "ui_controls/QNoNCDialog.h"

class QTimer;
class Ui_sysSettingForm;
class tabBase;

namespace ui_controls {
class CTabWidget;
}

class systemSettingDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    enum Page { LivePage = 0, CameraPage = 1, AudioPage = 2, HotKeyPage = 3, AboutPage = 4, PageCount = 5 };
    // Makes the controller of a page for a dialog being built. The camera and audio pages are made
    // this way (their page widgets in the form are empty: the controller fills them); a page
    // without a maker has no controller.
    using PageMaker = std::function<tabBase*(systemSettingDlg* dialog)>;
    static void setPageMaker(int page, PageMaker maker);

    // Creates the dialog on first use (or gives it parent again), selects the page, shows it.
    static systemSettingDlg* showDlg(QWidget* parent, int page, int tip);
    static systemSettingDlg* instance();

    explicit systemSettingDlg(QWidget* parent);
    ~systemSettingDlg() override;

    // Page 0 becomes 1 when the live tab is hidden (not the host). Tip 1 shows the device tip on
    // the audio page 200 ms later.
    void setCurPage(int page, int tip);

    Ui_sysSettingForm* form() const { return m_form; }
    ui_controls::CTabWidget* tabWidget() const { return m_tabWidget; }
    // The page widget of the form (tabLiveSet, tabCamera, tabMic, tabHotKey, tabAbout).
    QWidget* pageWidget(int page) const;
    tabBase* page(int page) const;
    int currentPage() const { return m_currentPage; }
    int tipRequest() const { return m_tipRequest; }
    bool liveTabHidden() const { return m_liveHidden; }
    bool tipPending() const;

public slots:
    void slot_sTip();
    void slot_tabChange(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initUI();
    void connectTabChange();

    Ui_sysSettingForm* m_form = nullptr;
    ui_controls::CTabWidget* m_tabWidget = nullptr;
    std::array<tabBase*, PageCount> m_pages{};
    int m_currentPage = -1;
    int m_tipRequest = 0;
    bool m_liveHidden = false;
    QTimer* m_tipTimer = nullptr;
};
