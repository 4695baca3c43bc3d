// Showing a registered display item full-screen on the screen other than the meeting window's. The
// manager announces each start and stop with the item and its window, keeps the last opened item in
// the user settings (CFG/OpenDualDisplay) and closes the display when the application starts to
// quit. GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScreen;

class DualDisplayMgr : public QObject {
    Q_OBJECT
public:
    enum DUALDISPLAY_ITEM { DUALDISPLAY_NONE = 0 };

    // The process-wide manager, built on first use; first use while the meeting main window exists.
    static DualDisplayMgr* instance();

    virtual void registerItem(int item, const QString& name) = 0;
    // Closes the display first when it shows that item.
    virtual void unregisterItem(int item) = 0;
    virtual QList<int> items() = 0;
    virtual QString itemName(int item) = 0;
    // CFG/OpenDualDisplay, 0 when not set.
    virtual int savedItem() = 0;
    // Opens the item on the other screen (closing any open display first), or closes the display
    // for item 0; false when it cannot be opened (one screen, unknown item), the setting unchanged.
    virtual bool setDualDisplay(int item) = 0;

signals:
    void s_duralDisplayStart(int item, QWidget* window);
    void s_duralDisplayStop(int item, QWidget* window);
};

// The full-screen window of a display item. It follows the screens: when its screen goes away it
// closes itself, when the screens change it takes its screen's full geometry again.
class DualDisplayDlg : public QWidget {
    Q_OBJECT
public:
    DualDisplayDlg();

public slots:
    void onScreenRemoved(QScreen* screen);
    void onScreenAdded(QScreen* screen);

signals:
    void s_closeing();

protected:
    void closeEvent(QCloseEvent* event) override;
};

class DualDisplayMgr_impl : public DualDisplayMgr {
    Q_OBJECT
public:
    DualDisplayMgr_impl();

    void registerItem(int item, const QString& name) override;
    void unregisterItem(int item) override;
    QList<int> items() override;
    QString itemName(int item) override;
    int savedItem() override;
    bool setDualDisplay(int item) override;

    int currentItem() const { return m_current; }
    DualDisplayDlg* displayWindow() const { return m_window; }

public slots:
    void ss_DisplayDlgClosing();
    void ss_AppStart2Quit();

private:
    bool start(int item);
    void stop();

    int m_current = 0;
    QPointer<DualDisplayDlg> m_window;
    QMap<int, QString> m_items;
};
