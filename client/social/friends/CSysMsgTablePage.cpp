#include "social/friends/CSysMsgTablePage.h"

#include "app/Skin.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/CPagerBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

CSysMsgTablePage::CSysMsgTablePage(
    const QString& name, int listId, const QList<QPair<QString, int>>& columns, QWidget* parent)
    : QWidget(parent)
    , m_list(new CMyListCtrlEx(this))
    , m_pager(new CPagerBar(this, kPageSize, CPager::Format::Standard))
{
    social::StyleDialog(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(listId));
    m_list->setAccessibleName(name);
    m_list->SetTextColor(QColor(social::kTextR, social::kTextG, social::kTextB));
    m_list->SetBkColor(Skin::Current());
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    for (int i = 0; i < columns.size(); ++i)
        m_list->InsertColumn(i + 1, columns[i].first, Qt::AlignLeft, columns[i].second);
    m_list->SetRowHeight(kRowHeight);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setSortIndicatorShown(false);

    m_pager->setObjectName(QStringLiteral("pager"));
    CPagerBar::Texts texts;
    texts.last = QStringLiteral(" 尾页");
    m_pager->SetTexts(texts);
    m_pager->SetClampIndex(true);
    m_pager->SetJumpVisible(false);
    const int ids[4] = { 1234, 1233, 1235, 1236 };
    QPushButton* buttons[4]
        = { m_pager->FirstButton(), m_pager->PreviousButton(), m_pager->NextButton(), m_pager->LastButton() };
    for (int i = 0; i < 4; ++i)
        buttons[i]->setObjectName(QStringLiteral("btn%1").arg(ids[i]));
    m_pager->PageLabel()->setObjectName(QStringLiteral("static1238"));
    connect(m_pager, &CPagerBar::pageRequested, this, &CSysMsgTablePage::Query);
}

long long CSysMsgTablePage::Total() const
{
    return m_pager->Pager().Total();
}

int CSysMsgTablePage::CurrentPage() const
{
    return m_pager->Pager().RequestPage();
}

void CSysMsgTablePage::AddDeleteAllButton()
{
    m_deleteAll = social::NamedButton<QPushButton>(m_pager, 10239, QStringLiteral("全部删除"));
    m_deleteAll->setCursor(Qt::PointingHandCursor);
    m_deleteAll->setFlat(true);
    m_deleteAll->setStyleSheet(QStringLiteral("QPushButton { color: rgb(28,67,119); }"));
    if (auto* row = qobject_cast<QHBoxLayout*>(m_pager->layout()))
        row->insertWidget(1, m_deleteAll);
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { OnDeleteAll(); });
}

void CSysMsgTablePage::BeginFill()
{
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
}

void CSysMsgTablePage::EndFill()
{
    m_list->setUpdatesEnabled(true);
}

void CSysMsgTablePage::ApplyTotal(long long total)
{
    m_pager->SetTotal(total, m_list->GetItemCount() > 0);
}

void CSysMsgTablePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, width(), qMax(0, height() - kPagerStrip));
    const int h = qMin(kPagerStrip, m_pager->sizeHint().height());
    m_pager->setGeometry(0, height() - kPagerStrip + (kPagerStrip - h) / 2, width(), h);
}

#include "moc_CSysMsgTablePage.cpp"
