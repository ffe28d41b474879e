/*
 * Carries an order-details dialog from its request to the end of its modal run. Open stores the
 * dialog in g_dialog and sends; RunWaiting later fills, runs and deletes it, with g_showing set
 * during exec. Both, like Clear, finish their changes with Mirror.
 */
#include "market/OrderInfoOwner.h"

#include "app/CclaimdeskApp.h"

#include <QPointer>

namespace {
QPointer<QDialog> g_dialog;
bool g_showing = false;

void Mirror()
{
    if (CclaimdeskApp* app = theAppPtr())
        app->m_pOrderInfoDlg = g_dialog.data();
}

void DeleteWaiting()
{
    // A showing dialog is only let go here; RunWaiting's own pointer still deletes it after exec
    // returns.
    if (g_dialog && !g_showing)
        delete g_dialog.data();
    g_dialog = nullptr;
}
} // namespace

bool OrderInfoOwner::Open(QDialog* dialog, const std::function<bool()>& send)
{
    if (g_showing && g_dialog) {
        // The list behind a modal dialog cannot ask again; should it happen, the new
        // dialog is not wanted.
        delete dialog;
        return false;
    }
    DeleteWaiting();
    g_dialog = dialog;
    Mirror();
    if (!dialog)
        return false;
    if (!send || !send()) {
        DeleteWaiting();
        Mirror();
        return false;
    }
    return true;
}

bool OrderInfoOwner::RunWaiting(const std::function<void(QDialog&)>& fill)
{
    if (!g_dialog || g_showing)
        return false;
    QPointer<QDialog> dialog = g_dialog;
    if (fill)
        fill(*dialog);
    if (!dialog) // the fill closed it
        return false;
    g_showing = true;
    dialog->exec();
    g_showing = false;
    if (dialog)
        delete dialog.data();
    // If the dialog died during exec and Open stored another, that one must stay waiting.
    if (g_dialog == dialog || !g_dialog)
        g_dialog = nullptr;
    Mirror();
    return true;
}

QDialog* OrderInfoOwner::Current()
{
    return g_dialog.data();
}

bool OrderInfoOwner::IsShowing()
{
    return g_showing && g_dialog;
}

void OrderInfoOwner::Clear()
{
    DeleteWaiting();
    Mirror();
}
