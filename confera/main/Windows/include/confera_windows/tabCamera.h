// The settings dialog's camera page: the local cameras in a list, the chosen one previewed in a
// video window (through CameraPreview; a plain dark area while none is installed) and the state of
// opening it. The choice only changes the preview and is kept for the process. Its widgets come
// from its own form, placed in the dialog's camera page widget. GUI thread only.
#pragma once

#include "confera_windows/tabBase.h"

class QWidget;
class Ui_tabCameraForm;

class tabCamera : public tabBase {
    Q_OBJECT
public:
    explicit tabCamera(systemSettingDlg* dialog);
    ~tabCamera() override;

    void initUI() override;
    void initConnect() override;

    // The index of the first list entry whose device id is id, or -1; the selection is left alone.
    int selectCamera(const QString& id) const;
    // Lists the engine's cameras with wanted (a device id) selected, else the first.
    void fillCameraList(const QString& wanted);
    // 0 failed, 1 opening, 2 open; another value empties the text.
    void showCamState(int state);

    // The device id the preview shows (empty at start); outlives the dialog.
    static QString currentPreviewCamera();

    Ui_tabCameraForm* form() const { return m_form; }
    QWidget* preview() const { return m_preview; }

public slots:
    void slot_cameraDevcChanged(short termId);
    void ss_openDevRslt(const QString& sid, bool ok);
    void slot_cameraChanged(int index);

private:
    Ui_tabCameraForm* m_form = nullptr;
    QWidget* m_preview = nullptr;
};
