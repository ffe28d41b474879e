#pragma once
// What the two escrow-account dialogs of one settlement share (CExpireSecSetDetailDlg,
// CExpireSecSetChangeDlg): the settlement header in twelve read-only fields, a list
// twelve rows a page with its pager and page jump, and the request of a page
// {SHOWCOUNT 12, CURRENTPAGE, DAILYID = the settlement id; no CUSTID}, sent when the
// dialog first shows and by the paging buttons; nothing without a settlement id.
// Esc does not close the dialog; the close box does.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "MyTransferInfo.pb.h"

class CMyListCtrl;
class CPagerBar;
class QLineEdit;

class CExpireSecSetDlgBase : public QDialog {
    Q_OBJECT
public:
    using SettleBean = com::quorvel::tc::common::buff::ExpireSecSettleBean;

    struct Column {
        QString header;
        double fraction;
        Qt::Alignment align = Qt::AlignLeft;
    };
    // The header fields in their order (GUACUSTNAME ... STTLTIME) with the control ids of
    // this dialog.
    struct HeaderIds {
        int ids[12];
    };

    QString SettleId() const { return m_strSettleId; }
    // The current page's request; nothing when the settlement id is empty.
    void QueryPage();
    // The header field of control `id` (1006 ... 1017), null for another id.
    QLineEdit* Field(int id) const;
    CMyListCtrl* List() const { return m_list; }
    CPagerBar* PagerBar() const { return m_bar; }
    QString PageText() const;

protected:
    CExpireSecSetDlgBase(const QString& settleId, std::uint32_t type, const QString& caption, const HeaderIds& ids,
        const QList<Column>& columns, QWidget* parent);
    // The header (empty when the reply has none), the rows and the pager.
    void Fill(const SettleBean* header, const QList<QStringList>& rows, long long total);

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_strSettleId;
    std::uint32_t m_type;
    QList<QLineEdit*> m_fields; // in header order
    QList<int> m_ids;
    CMyListCtrl* m_list = nullptr;
    CPagerBar* m_bar = nullptr;
    QList<Column> m_columns;
    bool m_requested = false;
};
