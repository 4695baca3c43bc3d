#include "MainWnd/LoginInfo.h"

#include "Services/AccountService.h"

namespace {

class CCoreLoginInfo : public ILoginInfoSource {
public:
    CCoreLoginInfo(IAccountService* account, std::function<std::string()> fetchToken)
        : m_account(account), m_fetchToken(std::move(fetchToken)) {}
    std::string Jid() override { return m_account ? m_account->OwnJid() : std::string(); }
    std::string UserName() override { return m_account ? m_account->LoginUserName() : std::string(); }
    std::string FetchToken() override { return m_fetchToken ? m_fetchToken() : std::string(); }

private:
    IAccountService* m_account;
    std::function<std::string()> m_fetchToken;
};

}  // namespace

std::shared_ptr<ILoginInfoSource> MakeCoreLoginInfo(IAccountService* account,
                                                    std::function<std::string()> fetchToken) {
    return std::make_shared<CCoreLoginInfo>(account, std::move(fetchToken));
}
