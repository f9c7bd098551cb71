/*
 * Keeps the registration and both shadow switches as process-wide statics, so the switches work
 * without a registered object.
 */
#include "core/AppServices.h"

AppServices* AppServices::_services = nullptr;
bool AppServices::_dropShadowsOn = true;
bool AppServices::_dialogDropShadowsOn = true;

void AppServices::Unregister(AppServices* services) {
    // An object that was already replaced cannot clear its successor's registration.
    if (_services == services) _services = nullptr;
}

void AppServices::SetDropShadowsOn(bool on) { _dropShadowsOn = on; }
bool AppServices::DropShadowsOn() { return _dropShadowsOn; }
void AppServices::SetDialogDropShadowsOn(bool on) { _dialogDropShadowsOn = on; }
bool AppServices::DialogDropShadowsOn() { return _dropShadowsOn && _dialogDropShadowsOn; }
