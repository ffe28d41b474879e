#pragma once
// One notice in a modal window ("公告资讯"): the title as caption, the HTML content as
// its body (shown from memory: no scripts, no remote loads).
#include <QDialog>
#include <QString>
#include <functional>

class COfflineBrowser;

class CDlgNoticeInfo : public QDialog {
    Q_OBJECT
public:
    CDlgNoticeInfo(const QString& title, const QString& content, QWidget* parent = nullptr);

    // The page shown: the content wrapped in a minimal GBK-declared document.
    static QString BuildPage(const QString& content);

    QString Title() const { return m_strTitle; }
    QString Content() const { return m_strContent; }
    COfflineBrowser* Browser() const { return m_browser; }

    // Runs the dialog for a notice (the ticker and the notices view use this).
    static void ShowNotice(const QString& title, const QString& content);
    // Test hook: instead of running the dialog, hand the notice to `hook`.
    static void SetShowHook(std::function<void(const QString& title, const QString& content)> hook);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    COfflineBrowser* m_browser = nullptr;
    QString m_strContent;
    QString m_strTitle;
};
