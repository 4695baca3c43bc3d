// The updater's progress window: a painted caption band, a status line with a spinner, a
// progress bar and a close button. It owns the updater's service, starts the engine through it,
// watches for a stalled progress and ends the run with the engine's result.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "updater_ui/LayerDraw.h"
#include "updater_services/UpdaterService.h"

class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

namespace launchet {

class CMainDlg : public QDialog, public CLayerDraw, public CUpdateHandle {
    Q_OBJECT
public:
    // How the window asks the user: (caption, text, question) -> true for Yes / OK. Tests replace it.
    using AskFn =
        std::function<bool(QWidget* owner, const QString& caption, const QString& text, bool question)>;
    // How the process ends for a close by the user or a stall (the engine is still running then).
    using EndFn = std::function<void(int code)>;

    explicit CMainDlg(std::unique_ptr<IUpdaterService> service, QWidget* parent = nullptr);
    ~CMainDlg() override;

    void SetAsk(AskFn ask) { ask_ = std::move(ask); }
    void SetEnd(EndFn end) { end_ = std::move(end); }
    void SetStallInterval(int ms) { stallMs_ = ms; }

    // CUpdateHandle: any thread; everything reaches the window as queued calls.
    void finished(int code) override;
    void progress(int position) override;
    void show(int command) override;
    using QDialog::show;
    void status(const std::string& text) override;
    void serverMessage(const std::string& text) override;

    QString StatusText() const;
    int Position() const;
    // The text of the failure box for a result, "" when none is shown.
    QString FailureText(int code) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void BuildLayers();
    void OnFinished(int code);
    // The end of a run as the user learns of it: its log lines and, for a failure, the box.
    void ReportEnd(int code);
    void OnStallCheck();
    void RefreshStatus();
    void StartEngine();

    std::unique_ptr<IUpdaterService> service_;
    QLabel* statusLabel_;
    QProgressBar* bar_;
    QToolButton* closeButton_;
    QTimer* spinTimer_;
    QTimer* stallTimer_;
    QString status_;
    QString serverMessage_;
    int spinner_ = 0;
    int lastPosition_ = 0;
    int seenPosition_ = 0;
    int stallMs_ = 120000;
    bool done_ = false;
    QPoint dragFrom_;
    AskFn ask_;
    EndFn end_;
};

}  // namespace launchet
