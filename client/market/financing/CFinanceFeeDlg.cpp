/*
 * Fetches a web page and displays it in an embedded browser. Navigate drops any earlier request,
 * then either reports a blank page at once or starts a fetch whose chunks collect in m_body until
 * OnFinished decodes and shows them. A non-null m_get marks a fetch in progress, and the callbacks
 * ignore data that arrives without one.
 */
#include "market/financing/CFinanceFeeDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/OpenUrl.h"
#include "frame/COfflineBrowser.h"
#include "platform/http/HttpModule.h"
#include "platform/text/TextCodec.h"

#include <QStringDecoder>
#include <QVBoxLayout>

CFinanceFeeDlg::CFinanceFeeDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("5009"));
    setWindowTitle(QStringLiteral("业务说明"));
    resize(760, 560);
    m_browser = new COfflineBrowser(this);
    m_browser->setObjectName(QStringLiteral("1101"));
    m_browser->setAccessibleName(QStringLiteral("业务说明"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    if (CclaimdeskApp* app = theAppPtr())
        m_strAddress = app->m_strFeeDescription;
}

CFinanceFeeDlg::~CFinanceFeeDlg()
{
    // Members are destroyed in reverse order, so m_body would go before m_get; releasing the
    // request here keeps it from outliving the buffer its callback fills.
    Abort();
}

bool CFinanceFeeDlg::IsLoading() const
{
    return m_get != nullptr;
}

void CFinanceFeeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every opening reads the application's address afresh: a later 13734 replaces it.
    CclaimdeskApp* app = theAppPtr();
    Navigate(app ? app->m_strFeeDescription : QString());
}

void CFinanceFeeDlg::Abort()
{
    m_get.reset();
    m_body.clear();
}

void CFinanceFeeDlg::Navigate(const QString& address)
{
    Abort();
    m_strAddress = address;
    m_browser->clear();
    const QUrl url(address.trimmed());
    if (!IsWebUrl(url)) {
        // Signalled before Navigate returns, so a listener has to be connected beforehand.
        emit pageLoaded(false);
        return;
    }
    HttpGetRequest request;
    request.url = url;
    // Redirects only to another web address (never to a local file or another scheme).
    request.allowRedirect = [](const QUrl& to) { return IsWebUrl(to); };
    request.maxRedirects = 5;
    request.timeoutMs = kTimeoutMs;
    request.received = [this](const QByteArray& chunk) { OnReceived(chunk); };
    request.finished = [this](const HttpGetResult& result) { OnFinished(result); };
    m_get = StartHttpGet(request);
    // Reports the end here when no request could be started, so that a listener is not left
    // waiting.
    if (!m_get)
        emit pageLoaded(false);
}

void CFinanceFeeDlg::OnReceived(const QByteArray& chunk)
{
    if (!m_get)
        return;
    m_body += chunk;
    // The limit is 2097152 bytes: a body of exactly that size passes, and one byte more drops it.
    if (m_body.size() > kMaxBytes) {
        // Too large for a rules page: nothing of it is shown.
        Abort();
        m_browser->clear();
        emit pageLoaded(false);
    }
}

void CFinanceFeeDlg::OnFinished(const HttpGetResult& result)
{
    if (!m_get)
        return;
    m_get.reset(); // it has ended
    // Status 0 is accepted as well as 200 to 299, so a 204 counts as shown while a 404 leaves the
    // page blank.
    const bool ok
        = result.ok && m_body.size() <= kMaxBytes && (result.status == 0 || (result.status >= 200 && result.status < 300));
    if (ok)
        m_browser->setHtml(DecodePage(m_body, result.contentType));
    else
        m_browser->clear();
    m_body.clear();
    emit pageLoaded(ok);
}

QString CFinanceFeeDlg::DecodePage(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset;
    // For text/html; Charset="UTF-8" the second part gives utf-8 once trimmed, lowercased and
    // unquoted. If several charsets are named, the last one wins.
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().toLower().replace("\"", "").replace("'", "");
    }
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii")
        return QString::fromLatin1(body);
    // Reached by a missing charset and by names not listed above, such as gb2312. The explicit
    // size keeps a zero byte in the body from cutting the text short.
    return FromGbk(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

#include "moc_CFinanceFeeDlg.cpp"
