// While a program is shared: every 200 ms outlines each of its shown top-level windows (and the
// windows they own) with a CShareWindowDlg, lets the outlines follow their windows, and reports
// s_AppShareStoped once, when the program has no outlined window left. Outlines are deleted later
// through the event loop. GUI thread only.
#pragma once

#include <QMap>
#include <QObject>
#include <QTimer>

class CShareWindowDlg;

class ShareManager : public QObject {
    Q_OBJECT
public:
    explicit ShareManager(QObject* parent = nullptr);
    ~ShareManager() override;

    // Ignored while watching, and for no process (0 or less).
    void startMonitor(int processId);
    void stopMonitor();
    bool isWatching() const;
    int watchedProcessId() const;

    bool hasIndicator(quint32 window) const;
    // Unless present: an outline for the window, shown unless the window is minimised or hidden.
    void addIndicator(quint32 window);
    void removeIndicator(quint32 window);

signals:
    void s_AppShareStoped();

public slots:
    void slot_MonitorShare();

private:
    void dropIndicator(CShareWindowDlg* indicator);
    void stopAndReport();

    int m_processId = 0;
    QMap<quint32, CShareWindowDlg*> m_indicators;
    QTimer* m_timer;
};
