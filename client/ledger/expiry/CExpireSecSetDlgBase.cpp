/*
 * Builds and runs the window shared by the settlement dialogs: twelve header fields, a list and a
 * pager. The first show and each page request from the pager lead to QueryPage, which sends the
 * settlement id with the page wanted; the derived class later passes the converted reply to Fill,
 * which replaces header, rows and total together. Label, value and control id of a header field
 * are tied by one index from 0 to 11, so all three orders must agree.
 */
#include "ledger/expiry/CExpireSecSetDlgBase.h"

#include "app/AppHelpers.h"
#include "app/Skin.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// The unit also decides the layout: a field with one is right-aligned and gets a second label
// behind it.
struct HeaderField {
    const char* label;
    const char* unit; // "元" after the amounts
};
const HeaderField kHeader[12] = {
    { "担保受让人", nullptr },
    { "客户号", nullptr },
    { "联系电话", nullptr },
    { "手机", nullptr },
    { "托管银行", nullptr },
    { "联系电话", nullptr },
    { "承诺债权存量笔数", nullptr },
    { "承诺债权存量数额", "元" },
    { "担保受让人持有笔数", nullptr },
    { "担保受让人持有债权数额", "元" },
    { "应缴托管账户资金", "元" },
    { "结算时间", nullptr },
};

// Gives the value for position i of kHeader. The default branch serves 11, the settlement time, so
// a thirteenth field would need its own case.
std::string HeaderValue(const pb::ExpireSecSettleBean& b, int i)
{
    switch (i) {
    case 0:
        return b.guacustname();
    case 1:
        return b.guacustno();
    case 2:
        return b.guacusttel();
    case 3:
        return b.guacustmobtile();
    case 4:
        return b.bankname();
    case 5:
        return b.banktel();
    case 6:
        return b.guanum();
    case 7:
        return b.guaamount();
    case 8:
        return b.holdnum();
    case 9:
        return b.holdamount();
    case 10:
        return b.accountbalance();
    default:
        return b.sttltime();
    }
}

constexpr int kListWidth = 960;

} // namespace

CExpireSecSetDlgBase::CExpireSecSetDlgBase(const QString& settleId, std::uint32_t type, const QString& caption,
    const HeaderIds& ids, const QList<Column>& columns, QWidget* parent)
    : QDialog(parent)
    , m_strSettleId(settleId)
    , m_type(type)
    , m_columns(columns)
{
    setWindowTitle(caption);
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // Each field takes three grid columns: label, edit, unit. Field 7, for example, goes to row 3
    // with its label in column 3, its edit in 4 and 元 in 5.
    for (int i = 0; i < 12; ++i) {
        // Two columns: the customer's figures on the left, the bank's on the right.
        const int row = i / 2, col = (i % 2) * 3;
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setObjectName(QStringLiteral("edit%1").arg(ids.ids[i]));
        const QString label = QString::fromUtf8(kHeader[i].label);
        // Fields 2 and 5 are both labelled 联系电话; the bank's gets a longer accessible name so that
        // the two can be told apart.
        edit->setAccessibleName(i == 5 ? QStringLiteral("托管银行联系电话") : label);
        if (kHeader[i].unit)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        grid->addWidget(l, row, col);
        grid->addWidget(edit, row, col + 1);
        if (kHeader[i].unit)
            grid->addWidget(new QLabel(QString::fromUtf8(kHeader[i].unit), this), row, col + 2);
        m_fields << edit;
        m_ids << ids.ids[i];
    }
    v->addLayout(grid);

    m_list = new CMyListCtrl(this);
    m_list->setAccessibleName(caption);
    // Column 0 is hidden and stays empty, so the visible columns start at 1 with the row number.
    // Fill relies on this offset.
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    m_list->setColumnHidden(0, true);
    // The width is cut to whole pixels: 0.06 of 960 is 57.6 and becomes 57.
    for (const Column& c : columns)
        m_list->InsertColumn(m_list->GetColumnCount(), c.header, c.align, int(kListWidth * float(c.fraction)));
    m_list->SetRowHeight(33);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    m_list->setMinimumSize(kListWidth, 200);
    v->addWidget(m_list, 1);

    m_bar = new CPagerBar(this, 12, CPager::Format::Standard);
    CPagerBar::Texts texts;
    texts.last = QStringLiteral("末页");
    texts.jumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入！");
    texts.jumpTooLarge = QStringLiteral("转到的页面已经超出最大页数！");
    m_bar->SetTexts(texts);
    m_bar->SetJumpVisible(true);
    m_bar->SetJumpEnable(CPagerBar::JumpEnable::AnyRecords);
    // Room for the longest page line, so that a grown total is never cut.
    m_bar->PageLabel()->setMinimumWidth(m_bar->PageLabel()->fontMetrics().horizontalAdvance(
        CPager::FormatPageText(CPager::Format::Standard, 99999, 99999, 999999)));
    v->addWidget(m_bar);
    resize(1000, 640);
    // QueryPage takes no page argument; it reads the page to ask for from the pager.
    connect(m_bar, &CPagerBar::pageRequested, this, &CExpireSecSetDlgBase::QueryPage);
}

// m_fields and m_ids are filled in the same loop, so the position of an id is also that of its
// edit.
QLineEdit* CExpireSecSetDlgBase::Field(int id) const
{
    const int i = m_ids.indexOf(id);
    return i < 0 ? nullptr : m_fields.at(i);
}

QString CExpireSecSetDlgBase::PageText() const
{
    return m_bar->PageText();
}

void CExpireSecSetDlgBase::QueryPage()
{
    if (m_strSettleId.isEmpty())
        return;
    // Both exchanges have this request form.
    pb::ExpireSecSettleDatileMsg_Request request;
    // The page size comes from the pager, so the 12 given to it in the constructor also sets how
    // many rows are requested.
    request.set_showcount(m_bar->Pager().PageSize());
    request.set_currentpage(m_bar->Pager().RequestPage());
    request.set_dailyid(ToGbk(m_strSettleId));
    SendPacket(request.SerializeAsString(), m_type, kConnBusiness, true);
}

// Expects cells without the row number, in the order of the columns after it. A null header blanks
// all twelve fields, so nothing of an earlier reply stays on screen.
void CExpireSecSetDlgBase::Fill(const SettleBean* header, const QList<QStringList>& rows, long long total)
{
    static const SettleBean empty;
    const SettleBean& h = header ? *header : empty;
    for (int i = 0; i < 12; ++i)
        m_fields.at(i)->setText(FromGbk(HeaderValue(h, i)));
    // Repainting is held back until all rows are in, so the list is not redrawn for each cell.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (const QStringList& cells : rows) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), QString());
        // Numbers restart at 1 on every page, since the list was emptied first. Cell 0 goes to
        // column 2, after the hidden column and the number.
        m_list->SetItemText(row, 1, QString::number(row + 1));
        for (int c = 0; c < cells.size(); ++c)
            m_list->SetItemText(row, c + 2, cells.at(c));
    }
    m_list->setUpdatesEnabled(true);
    m_bar->SetTotal(total < 0 ? 0 : total, m_list->GetItemCount() > 0);
}

// A dialog can be shown more than once, for example when restored after being minimised. The flag
// limits the automatic request to the first time, so a later show keeps the page the user had
// reached.
void CExpireSecSetDlgBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_requested) {
        m_requested = true;
        m_bar->Pager().SetPageIndex(0);
        QueryPage();
    }
}

// QDialog would reject and close on Esc, so the key is consumed before it gets there; other keys
// keep their QDialog behaviour.
void CExpireSecSetDlgBase::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept(); // Esc leaves the dialog open
        return;
    }
    QDialog::keyPressEvent(e);
}

#include "moc_CExpireSecSetDlgBase.cpp"
