#pragma once
// "业务说明" (dialog 5009): the platform's page on fees and business rules. Its address
// is the application's m_strFeeDescription (the answer to 13734), read afresh at every
// opening. An http or https address is fetched (at most kMaxBytes, kTimeoutMs, redirects
// only to http or https) and shown without scripts or remote loads; the text is decoded
// by the charset the server names, else as GBK. Any other, empty or failing address
// shows a blank page. The page has no context menu.
#include <QDialog>
#include <memory>

class COfflineBrowser;
class HttpGet;
struct HttpGetResult;

class CFinanceFeeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kTimeoutMs = 15000;

    explicit CFinanceFeeDlg(QWidget* parent = nullptr);
    ~CFinanceFeeDlg() override;

    // The address the dialog shows (its copy of the application's text).
    QString Address() const { return m_strAddress; }
    // Shows `address`: fetched when it is a web address, otherwise a blank page.
    void Navigate(const QString& address);
    COfflineBrowser* Browser() const { return m_browser; }
    bool IsLoading() const;

    // Text of a page body in the charset named by a Content-Type value (UTF-8, Latin-1,
    // else GBK).
    static QString DecodePage(const QByteArray& body, const QByteArray& contentType);

signals:
    // A fetch ended: true when the page is shown, false for a blank page.
    void pageLoaded(bool shown);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void OnReceived(const QByteArray& chunk);
    void OnFinished(const HttpGetResult& result);
    void Abort();

    QString m_strAddress;
    COfflineBrowser* m_browser = nullptr; // 1101
    std::unique_ptr<HttpGet> m_get;
    QByteArray m_body;
};
