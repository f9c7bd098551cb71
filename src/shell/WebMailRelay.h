#pragma once
// The mail relay of the tell-a-friend dialog over the framework's web request (mode 1).
#include "core/Debug.h"
#include "core/MailRelay.h"
#include "shell/WebUpdater.h"

class Framework;

class WebMailRelay : public MailRelay, public Debug {
public:
    explicit WebMailRelay(Framework* framework);
    ~WebMailRelay() override;

    void SendMail(const std::u16string& fromEncoded, const std::u16string& toEncoded) override;
    Status GetMailStatus() override;

private:
    Framework* _framework; // not owned
    WebUpdater::OutcomeCell _last;
};
