/*
 * Hands each mail to a mail-mode request created by the framework and keeps that request's shared
 * outcome cell, from which the status is read without touching the request object itself.
 */
#include "shell/WebMailRelay.h"

#include "shell/Framework.h"

WebMailRelay::WebMailRelay(Framework* framework) : Debug(u"WebMailRelay"), _framework(framework) {}

WebMailRelay::~WebMailRelay() = default;

void WebMailRelay::SendMail(const std::u16string& fromEncoded, const std::u16string& toEncoded) {
    if (WebUpdater* running = _framework->GetWebUpdater(); running && running->IsRunning()) {
        // The request on its way is abandoned for this one.
        DebugVar2(0, u"Send E-Mail Failed!");
    }
    _framework->CreateNewWebUpdater(WebUpdater::kModeMail, fromEncoded, toEncoded);
    // Fetched after the new request exists, so the status describes this mail and not the one
    // before it.
    _last = _framework->GetWebUpdater()->GetOutcome();
}

MailRelay::Status WebMailRelay::GetMailStatus() {
    if (!_last) return Status::Idle;
    switch (_last->load(std::memory_order_acquire)) {
    case WebUpdater::Outcome::Running:
        return Status::Sending;
    case WebUpdater::Outcome::Succeeded:
        return Status::Sent;
    case WebUpdater::Outcome::Failed:
        break;
    }
    return Status::Failed;
}
