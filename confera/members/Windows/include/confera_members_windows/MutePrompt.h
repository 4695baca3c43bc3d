// The prompt that tells the user the playback device is muted and offers to switch the mute off.
// One per process, made on first use; closing only hides it. GUI thread.
#pragma once

#include <QString>

#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class MutePromt;
}

class MutePrompt : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    MutePrompt(const QString& deviceName, QWidget* parent);
    ~MutePrompt() override;

    // The one prompt; the first call makes it with these arguments, later calls return it as it is.
    static MutePrompt* instance(const QString& deviceName, QWidget* parent);

    QString deviceName() const { return m_deviceName; }

public slots:
    // Unmutes the device and closes the prompt.
    void DisMute();

private:
    void initUi();
    void initConnect();

    Ui::MutePromt* m_ui;
    QString m_deviceName;
};
