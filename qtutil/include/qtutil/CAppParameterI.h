// The start-up parameters of a meeting plug-in, read from the process-wide analyser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

struct AccessSvr {
    std::string host;
    uint16_t port1 = 0;
    uint16_t port2 = 0;
    int id = 0;
};

class CAppParameter {
public:
    virtual void parse() = 0;
    virtual const std::vector<AccessSvr>& getAccessSvrs() const = 0;
    virtual int getMeetID() const = 0;
    virtual int getDomain() const = 0;
    virtual int getAcntInt1() const = 0;
    virtual int8_t getAcntInt2() const = 0;
    virtual int8_t getAcntInt3() const = 0;
    virtual QString getAcntName() const = 0;
    virtual QString getMeetPswd() const = 0;
    virtual QString getNickname() const = 0;
    virtual QString getWebSvr() const = 0;
    virtual int getWdtxd() const = 0;
    virtual int getWdtxdData() const = 0;
    virtual void getLogCfg(bool& on, QStringList& cfgs) const = 0;
    virtual QString getSdkBrand() const = 0;
    virtual QString getSmName() const = 0;
    virtual bool isInvite() const = 0;
    virtual QString getInviteInfo() const = 0;
    virtual bool useTunnel() const = 0;
    virtual QString getSigProxy() const = 0;
    virtual void setNickname(const QString& nickname) = 0;
    virtual void setAccount(int acntInt1, int8_t acntInt2, const QString& acntName) = 0;

protected:
    virtual ~CAppParameter() = default;
};

// Filled on the start-up thread and only read afterwards; not locked.
class CAppParameterI : public CAppParameter {
public:
    // Built (and parsed) on first use.
    static CAppParameterI& instance();

    CAppParameterI();
    ~CAppParameterI() override = default;

    // Reads "-DOMAIN", "-MEET", "-ACNT", "-ACSSVR", "-LOGCFG", "-WEBSVR", "-WDTXD", "-SMNAME",
    // "-INVITE", "-TUNNEL" and "-SIGPROXY". An instance name that is no safe name is refused
    // (left empty).
    void parse() override;
    const std::vector<AccessSvr>& getAccessSvrs() const override { return accessSvrs_; }
    int getMeetID() const override { return meetID_; }
    int getDomain() const override { return domain_; }
    int getAcntInt1() const override { return acntInt1_; }
    int8_t getAcntInt2() const override { return acntInt2_; }
    int8_t getAcntInt3() const override { return acntInt3_; }
    QString getAcntName() const override { return acntName_; }
    QString getMeetPswd() const override { return meetPswd_; }
    QString getNickname() const override { return nickname_; }
    QString getWebSvr() const override { return webSvr_; }
    int getWdtxd() const override { return wdtxd_; }
    int getWdtxdData() const override { return wdtxdMeetID_; }
    void getLogCfg(bool& on, QStringList& cfgs) const override {
        on = logSwitch_;
        cfgs = logCfgs_;
    }
    QString getSdkBrand() const override { return sdkBrand_; }
    QString getSmName() const override { return smName_; }
    bool isInvite() const override { return isInvite_; }
    QString getInviteInfo() const override { return inviteInfo_; }
    bool useTunnel() const override { return tunnel_; }
    QString getSigProxy() const override { return sigProxy_; }
    void setNickname(const QString& nickname) override { nickname_ = nickname; }
    void setAccount(int acntInt1, int8_t acntInt2, const QString& acntName) override {
        acntInt1_ = acntInt1;
        acntInt2_ = acntInt2;
        acntName_ = acntName;
    }

private:
    int domain_ = 0;
    int meetID_ = 0;
    QString meetPswd_;
    QString sdkBrand_;
    int acntInt1_ = 0;
    int8_t acntInt2_ = 0;
    QString nickname_;
    QString acntName_;
    int8_t acntInt3_ = 0;
    QString webSvr_;
    int wdtxd_ = 0;
    int wdtxdMeetID_ = 0;
    bool logSwitch_ = false;
    QStringList logCfgs_;
    std::vector<AccessSvr> accessSvrs_;
    QString smName_;
    bool isInvite_ = false;
    QString inviteInfo_;
    bool tunnel_ = false;
    QString sigProxy_;
};

}  // namespace qtutil
