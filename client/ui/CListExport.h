#pragma once
// The spreadsheet export of a list view ("导出"): the view hands the full reply of its
// export request and its description (XlsExportDescription); this checks the reply, asks
// where to save (".xls", "Worksheet Files (*.xls)", overwrite prompt), builds the workbook
// (XlsExportBuilder), saves it and tells the customer. The list, its page and its
// selection stay as they were. UI thread.
//
// - An empty reply shows the view's empty-list text; more records than a sheet holds are
//   refused before the dialog ("导出记录超过%1条，无法导出！"), never cut.
// - The file is written beside the chosen path and renamed over it, so a failed write
//   ("导出失败，无法写入文件:" + path) leaves an existing file as it was.
// - Success: "成功导出至目录:" + path + "！".
#include <QDate>
#include <QString>
#include <functional>

#include "ui/XlsExportDescription.h"

class QWidget;

namespace google::protobuf {
class Message;
}

class CListExport {
public:
    enum class Result { Empty, TooMany, Cancelled, Failed, Saved };

    static Result ExportToExcel(
        QWidget* owner, const XlsExportDescription& desc, const google::protobuf::Message& reply);

    // The save dialog: default suffix "xls", the two filters, the overwrite prompt, the
    // proposed name filled in. The chosen path, empty when cancelled.
    static QString AskFileName(QWidget* owner, const QString& proposedName);

    static inline const QString kFilter = QStringLiteral("Worksheet Files (*.xls);;All Files (*.*)");
    static inline const QString kTooMany = QStringLiteral("导出记录超过%1条，无法导出！");
    static inline const QString kFailed = QStringLiteral("导出失败，无法写入文件:");
    static inline const QString kSaved = QStringLiteral("成功导出至目录:");

    // Test hooks: answer the save dialog (gets the proposed name; an empty answer cancels),
    // and the date written as the export date. Empty functions restore the defaults.
    static void SetFileDialogHook(std::function<QString(const QString& proposedName)> hook);
    static void SetTodayHook(std::function<QDate()> hook);
};
