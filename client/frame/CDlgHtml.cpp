/*
 * Shows an HTML text from memory in a dialog and can save it as a file. The constructor only
 * builds the widgets; the text, caption and mode are taken up at the first show, so a caller sets
 * the public members between construction and exec, as ShowHtmlDocument does. The viewer gets a
 * copy changed by PrepareHtml, while the export starts again from the untouched text.
 */
#include "frame/CDlgHtml.h"

#include "frame/COfflineBrowser.h"
#include "app/MessageBox.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBrowser>

CDlgHtml::CDlgHtml(const QString& html, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_strCaption(QStringLiteral("应收账款债权转让合同"))
    , m_strHtml(html)
{
    setObjectName(QStringLiteral("CDlgHtml"));
    setWindowTitle(QStringLiteral("应收账款债权转让电子合同"));
    setSizeGripEnabled(true);
    // A hidden widget gets its resize event only when it is shown, so Layout does not run here
    // while the browser and button pointers are still null.
    resize(1000, 620);

    m_browser = new COfflineBrowser(this);
    m_browser->setObjectName(QStringLiteral("browser440"));

    m_btnExport = new QPushButton(QStringLiteral("导出转让合同"), this);
    m_btnExport->setObjectName(QStringLiteral("btnExport1600"));
    m_btnExport->adjustSize();
    m_btnExport->hide();
    connect(m_btnExport, &QPushButton::clicked, this, &CDlgHtml::OnExport);
}

// The replacements are case-sensitive and reach the whole text, not just the header: "UTF-8" and
// "utf-8" change, "Utf-8" stays.
QString CDlgHtml::PrepareHtml(const QString& html)
{
    QString s = html;
    s.replace(QStringLiteral("UTF-8"), QStringLiteral("anis"));
    s.replace(QStringLiteral("utf-8"), QStringLiteral("anis"));
    s.replace(QStringLiteral("${INCREATETIME}"), QString());
    s.replace(QStringLiteral("${INCUSTNAME}"), QString());
    return s;
}

int CDlgHtml::ShowHtmlDocument(const QString& html, const QString& title)
{
    CDlgHtml dlg(html, nullptr);
    if (title.size() > 1)
        dlg.m_strCaption = title;
    return dlg.exec();
}

void CDlgHtml::showEvent(QShowEvent* e)
{
    // Later shows keep the loaded page, so changes to the public members after the first one have
    // no effect on it.
    if (!m_initialised)
        Initialise();
    QDialog::showEvent(e);
}

void CDlgHtml::Initialise()
{
    m_initialised = true;
    setWindowTitle(m_strCaption);
    m_shownHtml = PrepareHtml(m_strHtml);
    m_browser->setHtml(m_shownHtml);
    m_btnExport->setVisible(m_nMode == 1);
    Layout();
}

void CDlgHtml::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Layout();
}

void CDlgHtml::Layout()
{
    const QRect r = rect();
    // At the initial height of 620 the browser gets 587 pixels; qMax keeps the height from going
    // negative in a very low window.
    m_browser->setGeometry(0, 0, r.width(), qMax(0, r.height() - kBottomStrip));
    m_btnExport->move(0, r.height() - m_btnExport->height());
}

bool CDlgHtml::ExportTo(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, which also
    // reports earlier write errors. A failed export therefore leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The saved page keeps its own charset declaration, so it is written as UTF-8
    // with only the fill-in placeholders removed.
    QString page = m_strHtml;
    page.replace(QStringLiteral("${INCREATETIME}"), QString());
    page.replace(QStringLiteral("${INCUSTNAME}"), QString());
    f.write(page.toUtf8());
    return f.commit();
}

void CDlgHtml::OnExport()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出转让合同"),
        dir + QStringLiteral("/转让合同.html"), QStringLiteral("HTML (*.html *.htm)"));
    if (path.isEmpty())
        return;
    if (!ExportTo(path))
        ShowMessage(this, QStringLiteral("文件保存失败！"), QStringLiteral("提示"), QMessageBox::Warning);
}

#include "moc_CDlgHtml.cpp"
