#include "market/financing/CFinanceFeeDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/OpenUrl.h"
#include "frame/COfflineBrowser.h"
#include "platform/text/TextCodec.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
    m_net = new QNetworkAccessManager(this);
    if (CclaimdeskApp* app = theAppPtr())
        m_strAddress = app->m_strFeeDescription;
}

CFinanceFeeDlg::~CFinanceFeeDlg()
{
    Abort();
}

bool CFinanceFeeDlg::IsLoading() const
{
    return !m_reply.isNull();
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
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

void CFinanceFeeDlg::Navigate(const QString& address)
{
    Abort();
    m_strAddress = address;
    m_browser->clear();
    const QUrl url(address.trimmed());
    if (!IsWebUrl(url)) {
        emit pageLoaded(false);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(kTimeoutMs);
    m_reply = m_net->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl& to) {
        // Only to another web address (never to a local file or another scheme).
        if (IsWebUrl(to))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, &CFinanceFeeDlg::OnReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CFinanceFeeDlg::OnFinished);
}

void CFinanceFeeDlg::OnReadyRead()
{
    if (!m_reply)
        return;
    m_body += m_reply->readAll();
    if (m_body.size() > kMaxBytes) {
        // Too large for a rules page: nothing of it is shown.
        Abort();
        m_browser->clear();
        emit pageLoaded(false);
    }
}

void CFinanceFeeDlg::OnFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    m_body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && m_body.size() <= kMaxBytes
        && (status == 0 || (status >= 200 && status < 300));
    if (ok)
        m_browser->setHtml(DecodePage(m_body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
    else
        m_browser->clear();
    m_body.clear();
    emit pageLoaded(ok);
}

QString CFinanceFeeDlg::DecodePage(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset;
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().toLower().replace("\"", "").replace("'", "");
    }
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii")
        return QString::fromLatin1(body);
    return FromGbk(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

#include "moc_CFinanceFeeDlg.cpp"
