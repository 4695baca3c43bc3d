// The media play list: the files a member plays into the live broadcast, kept in MediaList.ini,
// with a play mode that decides what plays after a file ends. One dialog, toggled by the media
// buttons; closing only hides it. GUI thread only.
#pragma once

#include <functional>

#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "plenova/MediaMgr.h"
#include "ui_controls/QNoNCDialog.h"

class QAction;
class QEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace ui_controls {
class QArrowMenu;
}

// One row's widget: the file name and, while the mouse is over it, the play and remove buttons.
class MediaDlgItem : public QWidget {
    Q_OBJECT
public:
    MediaDlgItem(QListWidgetItem* row, const QString& fileName, QWidget* parent);

    QLabel* nameLabel() const { return m_name; }
    QToolButton* playButton() const { return m_play; }
    QToolButton* removeButton() const { return m_remove; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_name = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_remove = nullptr;
};

class MediaMgrDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // The one dialog, built hidden under the meeting main dialog on first use.
    static MediaMgrDlg* instance();
    static MediaMgrDlg* existing();
    ~MediaMgrDlg() override;

    // The file that plays after the current one by the play mode; empty when nothing follows.
    QString nextMediaFile() const;
    // Plays the current file again.
    void replay();
    // Stops the engine's playing unless it is stopped already.
    void stopMedia();

    void playFile(const QString& path);
    QListWidgetItem* findItem(const QString& path) const;
    void addMediaItem(const QString& path);
    void removeItem(QListWidgetItem* row);
    void saveMediaList();
    void loadMediaList();

    QString currentPath() const { return m_currentPath; }
    QListWidgetItem* currentRow() const { return m_currentRow; }
    QListWidget* listWidget() const { return m_list; }
    QPushButton* openFilesButton() const { return m_openFiles; }
    QPushButton* playModeButton() const { return m_playMode; }
    ui_controls::QArrowMenu* playModeMenu() const { return m_modeMenu; }
    const QList<QAction*>& playModeActions() const { return m_modeActions; }
    MediaDlgItem* rowWidget(int row) const;
    bool startPending() const { return m_startTimer.isActive(); }

    // The files the open dialog returns (tests answer without a native dialog).
    using FileChooser = std::function<QStringList(QWidget* parent, const QString& caption,
                                                  const QString& folder, const QString& filter)>;
    static void setFileChooser(FileChooser chooser);

public slots:
    void slot_openFilesClicked();
    void slot_playModeClicked();
    void slot_playModeChanged();
    void slot_itemDoubleClicked(QListWidgetItem* row);
    void slot_playItemMedia();
    void ss_mediaStart(short termId);
    void ss_mediaStop(short termId, MediaMgr::STOP_REASON reason);
    void slot_playClicked();
    void slot_removeClicked();

private:
    explicit MediaMgrDlg(QWidget* parent);
    void initUI();
    static QListWidgetItem* senderRow(QObject* sender);

    QTimer m_startTimer;
    QString m_currentPath;
    QListWidgetItem* m_currentRow = nullptr;
    QIcon m_playingIcon;
    QIcon m_idleIcon;
    ui_controls::QArrowMenu* m_modeMenu = nullptr;
    QList<QAction*> m_modeActions;
    QPushButton* m_openFiles = nullptr;
    QPushButton* m_playMode = nullptr;
    QListWidget* m_list = nullptr;
};
