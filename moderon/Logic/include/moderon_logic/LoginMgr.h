// The client's login through the management engine: one retry 3 s after a first failure, the
// update start when the engine refuses the client's version (code 30), the lost line, logout.
// One process-wide object; GUI thread.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include "plenovamgr/MeetingMgr.h"

namespace moderon {

class LoginMgr : public QObject {
    Q_OBJECT
public:
    static LoginMgr& instance();
    ~LoginMgr() override;

    // pswd: the lower-case hexadecimal MD5 of the typed password.
    void SetLoginInfo(const QString& account, const QString& pswd);
    void login();
    void logout();

    QString getAccount() const { return m_account; }
    QString getPassword() const { return m_password; }
    QString getUserId() const { return m_userId; }
    QString getNickname() const { return m_nickname; }
    int getUserType() const { return m_userType; }

    // The wait before the one retry (3000 ms; tests shorten it).
    void setRetryDelay(int ms) { m_retryTimer.setInterval(ms); }
    int retryDelay() const { return m_retryTimer.interval(); }
    bool retryPending() const { return m_retryTimer.isActive(); }

    // The launcher's update command after code 30, "-param=" value: the product's URL protocol and
    // the Base64 of the lines -MEETTYPE=MEETMGR, -SPVER=<NewVersion>, -UPURL=<UpdateUrl>.
    static QString updateParam(const QVariantMap& details);

signals:
    void s_lineOff();
    void s_loginSuccess();
    void s_loginFailed(PLENOVAMGR_ERR_DEF code);
    // The launcher could not be started for the update (the login window tells the user).
    void s_updateStartFailed();

public slots:
    void slot_loginSuccess(const MeetingMgr::LoginRsp& rsp, const QVariant& cookie = QVariant());
    void slot_loginFailed(PLENOVAMGR_ERR_DEF code, const QVariantMap& details,
                          const QVariant& cookie = QVariant());
    void slot_handShakeFailed(PLENOVAMGR_ERR_DEF code);
    void slot_retryLogin();

private:
    LoginMgr();
    void checkNewVersion(const QVariantMap& details);

    QString m_account;
    QString m_password;
    QString m_userId;
    QString m_nickname;
    int m_userType = 1;
    int m_retryCount = 0;
    QTimer m_retryTimer;
};

}  // namespace moderon
