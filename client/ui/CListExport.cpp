/*
 * Runs an export from a reply message to a saved workbook. ExportToExcel first checks the record
 * count, then asks for a file name, and only then builds and saves the book, so an empty or
 * oversized list never opens the dialog. Each outcome except a cancelled dialog is reported in a
 * message box and also returned. Two hooks shared by the whole process can replace the file dialog
 * and the current date.
 */
#include "ui/CListExport.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "platform/text/TextCodec.h"
#include "ui/XlsExportBuilder.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

const QString kTitle = QStringLiteral("提示");

std::function<QString(const QString&)>& DialogHook()
{
    static std::function<QString(const QString&)> hook;
    return hook;
}

std::function<QDate()>& TodayHook()
{
    static std::function<QDate()> hook;
    return hook;
}

XlsExportBuilder::Context SessionContext()
{
    XlsExportBuilder::Context c;
    // Without an application object the customer fields keep their defaults and the export still
    // goes ahead.
    if (const CclaimdeskApp* app = theAppPtr()) {
        c.custName = FromGbk(app->m_loginResponse.custname());
        c.custNo = FromGbk(app->m_loginResponse.custno());
    }
    // An empty hook means the system date.
    c.today = TodayHook() ? TodayHook()() : QDate::currentDate();
    return c;
}

} // namespace

// Passing an empty function brings the real dialog back.
void CListExport::SetFileDialogHook(std::function<QString(const QString&)> hook)
{
    DialogHook() = std::move(hook);
}

void CListExport::SetTodayHook(std::function<QDate()> hook)
{
    TodayHook() = std::move(hook);
}

QString CListExport::AskFileName(QWidget* owner, const QString& proposedName)
{
    // The hook's answer is used as it is: no suffix is added, and an empty string counts as
    // cancelled.
    if (DialogHook())
        return DialogHook()(proposedName);
    QFileDialog dialog(owner, QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    dialog.setNameFilters(kFilter.split(QStringLiteral(";;")));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

CListExport::Result CListExport::ExportToExcel(
    QWidget* owner, const XlsExportDescription& desc, const google::protobuf::Message& reply)
{
    const int records = XlsExportBuilder::RecordCount(desc, reply);
    if (records <= 0) {
        ShowMessage(owner, desc.emptyText, kTitle, QMessageBox::Warning);
        return Result::Empty;
    }
    // Exactly the maximum is still accepted; the message names that limit.
    if (records > XlsExportBuilder::MaxRecords(desc)) {
        ShowMessage(owner, kTooMany.arg(XlsExportBuilder::MaxRecords(desc)), kTitle, QMessageBox::Warning);
        return Result::TooMany;
    }

    const QString path = AskFileName(owner, desc.sheetName);
    if (path.isEmpty())
        return Result::Cancelled;

    const std::unique_ptr<XlsWorkbook> book = XlsExportBuilder::Build(desc, reply, SessionContext());
    // Native separators are for the messages only; Save gets the path as chosen.
    const QString shown = QDir::toNativeSeparators(path);
    // A workbook that could not be built and one that could not be written end in the same message
    // and result.
    if (!book || !book->Save(path)) {
        ShowMessage(owner, kFailed + shown, kTitle, QMessageBox::Warning);
        return Result::Failed;
    }
    ShowMessage(owner, kSaved + shown + QStringLiteral("！"), kTitle, QMessageBox::Information);
    return Result::Saved;
}
