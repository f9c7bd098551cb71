#pragma once
// Sends the tell-a-friend recommendation through the maker's mail relay. The application
// object supplies it (AppServices::GetMailRelay); a dialog sends and then polls the status
// in its frame steps, and a test puts a fake of its own in its place.
#include <string>

class MailRelay {
public:
    enum class Status {
        Idle,    // nothing sent yet
        Sending, // the last send is on its way
        Sent,    // the relay confirmed the last send
        Failed,  // the relay refused it, could not be reached, or another request took its place
    };

    virtual ~MailRelay() = default;
    // Both addresses already URL-encoded by the caller. A send still on its way is abandoned
    // (it ends as Failed). Addresses are never written to the log, here or by the caller.
    virtual void SendMail(const std::u16string& fromEncoded, const std::u16string& toEncoded) = 0;
    // The status of the last send.
    virtual Status GetMailStatus() = 0;
};
