/*
 * Keeps one process-wide pointer to the installed services; while it is null, Get answers with a
 * function-local default object built on first use.
 */
#include "dialogs/DialogServices.h"

namespace {

DialogServices* g_installed = nullptr;

} // namespace

void DialogServices::Install(DialogServices* services) { g_installed = services; }

DialogServices& DialogServices::Get()
{
    static DialogServices defaults;
    return g_installed ? *g_installed : defaults;
}

void DialogServices::Uninstall(DialogServices* services)
{
    if (g_installed == services)
        g_installed = nullptr;
}
