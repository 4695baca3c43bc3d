// The SDK object: Init, Uninit and the version text.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "carvokit/CarvoSDK.h"

namespace carvo {

class CCarvoSDKImpl : public QObject, public CARVOSDK::ICarvoSDK {
    Q_OBJECT
public:
    CCarvoSDKImpl();
    int Init(int reserved, NBCfgger* cfg) override;
    void Uninit() override;
    const char* GetVersion() override { return versionLocal_.constData(); }

private:
    QString version_;
    QByteArray versionLocal_;
};

}  // namespace carvo
