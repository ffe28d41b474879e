#pragma once
// The HTML text viewer for texts the server sends (transfer contracts, service
// agreements, commitment letters). The text is shown from memory: no scripts, no
// remote loads, no context menu. In mode 1 it also offers "导出转让合同", which saves
// the page where the customer chooses.
#include <QDialog>
#include <QString>

class QTextBrowser;
class QPushButton;

class CDlgHtml : public QDialog {
    Q_OBJECT
public:
    explicit CDlgHtml(const QString& html, QWidget* parent = nullptr);

    QString m_strCaption; // "应收账款债权转让合同" unless the caller replaces it
    QString m_strHtml;
    int m_nMode = 0; // 1: the export button is shown

    // The text as shown: the charset names and the two fill-in placeholders replaced.
    static QString PrepareHtml(const QString& html);

    // Runs the viewer modally; a title longer than one character replaces the caption.
    static int ShowHtmlDocument(const QString& html, const QString& title);

    QTextBrowser* Browser() const { return m_browser; }
    QPushButton* ExportButton() const { return m_btnExport; }
    QString ShownHtml() const { return m_shownHtml; }

    // Writes the page to `path` (the export's work once a name is chosen).
    bool ExportTo(const QString& path) const;

    static constexpr int kBottomStrip = 33;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Initialise();
    void OnExport();
    void Layout();

    QTextBrowser* m_browser = nullptr;
    QPushButton* m_btnExport = nullptr;
    QString m_shownHtml;
    bool m_initialised = false;
};
