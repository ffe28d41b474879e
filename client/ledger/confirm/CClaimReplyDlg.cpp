/*
 * Receives a pushed claim reply as an application message, takes ownership of it and shows its
 * first record. SetReply refreshes the record and its flag before calling the derived class's
 * FillDetail, which reads both. Closing the window releases the reply.
 */
#include "ledger/confirm/CClaimReplyDlg.h"

#include "ledger/confirm/DetailFields.h"
#include "net/AppMessage.h"

#include <QPushButton>
#include <QVBoxLayout>

CClaimReplyDlg::CClaimReplyDlg(int replyMessage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_nReplyMessage(replyMessage)
{
    setWindowTitle(QStringLiteral("债权详情"));
    ApplyDetailStyle(this);
    m_partiesGroup = MakePartiesGroup(this, 1521, m_parties);
}

void CClaimReplyDlg::SetReply(std::unique_ptr<Reply> reply)
{
    m_pReply = std::move(reply);
    m_bHasRecord = m_pReply && m_pReply->recvandpaylist_size() > 0;
    // The record is a copy, so it outlives the reply that done() releases. Without a record it is
    // reset to an empty one, leaving nothing of the previous claim.
    m_record = m_bHasRecord ? m_pReply->recvandpaylist(0) : Record();
    FillDetail();
}

bool CClaimReplyDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == m_nReplyMessage) {
            // Anything but a claim reply shows an empty window.
            std::unique_ptr<Reply> reply;
            // The type is checked before ownership is taken, which makes the cast valid. Any other
            // reply stays with the event, and SetReply gets null.
            if (a->replyAs<Reply>())
                reply.reset(static_cast<Reply*>(a->takeReply().release()));
            SetReply(std::move(reply));
            return true;
        }
    }
    return QDialog::event(e);
}

void CClaimReplyDlg::done(int result)
{
    // The reply goes with the run.
    m_pReply.reset();
    QDialog::done(result);
}

QPushButton* CClaimReplyDlg::LayOut(std::initializer_list<QWidget*> groups, int closeId)
{
    QPushButton* close = MakeDialogButton(this, QStringLiteral("关闭"), closeId);
    close->setDefault(true);
    // accept() ends in done(), so the button releases the reply too.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 12);
    main->setSpacing(10);
    for (QWidget* g : groups)
        main->addWidget(g);
    main->addLayout(CentredRow({ close }));
    return close;
}

#include "moc_CClaimReplyDlg.cpp"
