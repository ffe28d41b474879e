#include "social/friends/CSysMsgListPage.h"

#include "app/Skin.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListBox.h"
#include "ui/CPagerBar.h"

#include <QLabel>
#include <QPushButton>

CSysMsgListPage::CSysMsgListPage(const QString& name, bool clampIndex, QWidget* parent)
    : QWidget(parent)
    , m_list(new CMyListBox(this))
    , m_pager(new CPagerBar(this, kPageSize, CPager::Format::Wide))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(social::kTextR, social::kTextG, social::kTextB));
    setPalette(pal);
    m_list->setObjectName(QStringLiteral("list1025"));
    m_list->setAccessibleName(name);
    QPalette listPal = m_list->palette();
    listPal.setColor(QPalette::Base, Qt::white);
    listPal.setColor(QPalette::Text, QColor(social::kTextR, social::kTextG, social::kTextB));
    m_list->setPalette(listPal);
    m_list->SetScreenHeight(Skin::ScreenHeight());

    m_pager->setObjectName(QStringLiteral("pager"));
    m_pager->SetClampIndex(clampIndex);
    CPagerBar::Texts texts;
    texts.initial = QString();
    m_pager->SetTexts(texts);
    const int ids[4] = { 1004, 1008, 1019, 1086 };
    QPushButton* buttons[4]
        = { m_pager->FirstButton(), m_pager->PreviousButton(), m_pager->NextButton(), m_pager->LastButton() };
    for (int i = 0; i < 4; ++i)
        buttons[i]->setObjectName(QStringLiteral("btn%1").arg(ids[i]));
    m_pager->PageLabel()->setObjectName(QStringLiteral("static1163"));
    m_pager->PageLabel()->setTextFormat(Qt::PlainText);

    connect(m_pager, &CPagerBar::pageRequested, this, &CSysMsgListPage::QueryMessages);
    // Back on the first page the unread entries are marked again from the top.
    connect(m_pager->FirstButton(), &QPushButton::clicked, this, [this] { m_marker = 0; });
    connect(m_pager->PreviousButton(), &QPushButton::clicked, this, [this] {
        if (m_pager->Pager().PageIndex() == 0)
            m_marker = 0;
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnMessageDblClk(); });
    LayOut();
}

const CPager& CSysMsgListPage::Pager() const
{
    return m_pager->Pager();
}

void CSysMsgListPage::QueryMessages()
{
    SendQuery(m_pager->Pager().RequestPage());
}

void CSysMsgListPage::Fill(long long total)
{
    m_entries = 0;
    m_list->ResetContent();
    // The reply's last entry on top; every entry of the reply is shown, however many.
    const int n = EntryCount();
    for (int i = n - 1; i >= 0; --i)
        m_list->AddString(RowText(i, i == m_marker));
    m_marker = -1;
    m_entries = n;
    m_pager->SetTotal(total, n > 0);
}

void CSysMsgListPage::ResetView()
{
    m_entries = 0;
    m_pager->Reset();
    m_list->ResetContent();
    m_marker = 0;
}

void CSysMsgListPage::OnMessageDblClk()
{
    const int s = m_list->GetCurSel();
    if (s < 0)
        return;
    const int index = EntryCount() - s - 1;
    if (index < 0 || index >= EntryCount())
        return;
    Answer(index);
}

void CSysMsgListPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CSysMsgListPage::LayOut()
{
    const int h = m_pager->sizeHint().height();
    const int width = qMax(0, this->width() - 10);
    m_list->setGeometry(0, 10, width, qMax(0, height() - h - 20));
    m_pager->setGeometry(5, height() - h - 5, qMax(0, width - 5), h);
}

#include "moc_CSysMsgListPage.cpp"
