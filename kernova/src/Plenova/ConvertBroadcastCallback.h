// The SDK's broadcast answers as Qt signals, emitted on the thread that delivers them (the SDK
// thread); receivers on other threads get them queued. Registered with the SDK when first made.
#pragma once

#include <QObject>

#include "bridgeon/IBroadcastCallback.h"

class ConvertBroadcastCallback : public QObject, public IBroadcastCallback {
    Q_OBJECT
public:
    static ConvertBroadcastCallback& instance();

    void modifyBroadcastResponse(int type, int code) override;
    void onAttendanceChange(int number) override;

signals:
    // type 1 answers a start, 0 a stop; code 0 on success.
    void s_modifyBroadcastResponse(int type, int code);
    void s_onAttendanceChange(int number);

private:
    ConvertBroadcastCallback();
};
