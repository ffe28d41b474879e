/*
 * Turns server-supplied names into plain base names, asks the user for a target path and writes
 * whole files. A name is reduced before it is proposed in the dialog or joined to a folder, so
 * directory parts sent by the server do not choose the place. AskSaveFileName opens a widget
 * dialog and needs the UI thread; SaveBytesToFile uses only its arguments and can run on a worker.
 */
#include "files/FileSaving.h"

#include "app/AppPaths.h"
#include "platform/text/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QWidget>

namespace {
std::function<QString(const QString&)>& SaveHook()
{
    static std::function<QString(const QString&)> hook;
    return hook;
}

QWidget* MainWindowOwner()
{
    // The application's main window when there is one: the largest visible top-level
    // window that is not a dialog.
    QWidget* best = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Dialogs and popups also carry the Qt::Window bit, so the masked type is compared for
        // equality; a plain bit test would let them through.
        if (!w->isVisible() || (w->windowFlags() & Qt::WindowType_Mask) != Qt::Window)
            continue;
        if (!best || w->width() * w->height() > best->width() * best->height())
            best = w;
    }
    return best;
}
} // namespace

QString ReduceToBaseName(const QString& serverName)
{
    QString name = serverName;
    // Both separators become one first: "C:\x/ b.pdf" turns into "C:/x/ b.pdf", the cut leaves "
    // b.pdf" and the later trim gives "b.pdf".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    name = name.trimmed();
    return IsPlainFileName(name) ? name : QString();
}

QString ReduceGbkToBaseName(const std::string& gbkName)
{
    return ReduceToBaseName(FromGbk(gbkName));
}

QString SaveFailedMessage(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("文件保存失败：%1").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    return text;
}

bool SaveBytesToFile(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    // Never write into the target itself: a failed write must leave the old file (or none).
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // The target is replaced only here; until then an existing file keeps its old content.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString AskSaveFileName(const QString& proposedName)
{
    if (SaveHook())
        return SaveHook()(proposedName);
    return QFileDialog::getSaveFileName(
        MainWindowOwner(), QStringLiteral("保存文件..."), proposedName, QStringLiteral("所有文件(*.*)"));
}

void SetSaveFileNameHook(std::function<QString(const QString&)> hook)
{
    SaveHook() = std::move(hook);
}
