/*
 * Gives a list pane its button strip, its list of groups and members, and the message that reports
 * each selection to a target object. Clicks and keyboard moves both end in OnListSelChange, which
 * toggles a group row and then notifies; NotifySelectionChanged reports without toggling. A refill
 * has to call StartList first, then SetAvatar for the member rows, then RequestAvatars, since
 * StartList loads the images and empties the name list that the other two rely on.
 */
#include "social/friends/CFriendListPane.h"

#include "app/Skin.h"
#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"
#include "ui/CListBoxEx.h"
#include "ui/WidgetHelpers.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalBlocker>

CFriendListPane::CFriendListPane(
    QWidget* parent, int notifyMessage, const QString& listObjectName, const QString& listName)
    : QWidget(parent)
    , m_notifyMessage(notifyMessage)
{
    m_list = new CListBoxEx(this);
    m_list->setObjectName(listObjectName);
    m_list->setAccessibleName(listName);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Skin::Current());
    setPalette(p);
    QPalette lp = m_list->palette();
    lp.setColor(QPalette::Text, Skin::StaticTextColor());
    lp.setColor(QPalette::Base, Skin::Current());
    m_list->setPalette(lp);
    // Every click on a row (also on the selected one) and every keyboard move. A click
    // makes its row current while the button is down: that is left to the click.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { OnListSelChange(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) {
        // Without this test a mouse click would run the handler twice, and a group would open and
        // close again at once.
        if (QApplication::mouseButtons() == Qt::NoButton)
            OnListSelChange();
    });
}

QPushButton* CFriendListPane::AddRowButton(int id, const QString& text, int iconId)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    SetIconButtonStyle(b, iconId);
    // The order of the calls decides the place in the strip, as resizeEvent lays the buttons out
    // by index.
    m_buttons.append(b);
    return b;
}

void CFriendListPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A button row H/900·28 high (H the screen height), buttons at y 2 in quarters of the
    // width; the list from H/900·30 to the bottom.
    const int H = Skin::ScreenHeight();
    // Multiplied before dividing, since 28 / 900 alone is 0 in integers. A screen height of 1080
    // gives a row of 33 and a list top of 36.
    const int row = H * 28 / 900;
    const int top = H * 30 / 900;
    const int W = width();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int left = W / 4 * i;
        // The fourth button runs to the full width, so rounding leaves no gap: at W = 203 the
        // buttons start at 0, 50, 100 and 150, and the last is 53 wide.
        const int right = i == 3 ? W : W / 4 * (i + 1);
        m_buttons.at(i)->setGeometry(left, 2, right - left, row - 2);
    }
    m_list->setGeometry(0, top, W, qMax(0, height() - top));
}

std::optional<ListBoxExItem> CFriendListPane::SelectedRecord() const
{
    const int row = m_list->currentRow();
    // A row can be current without being selected; that counts as no selection.
    if (row < 0 || !m_list->item(row) || !m_list->item(row)->isSelected())
        return std::nullopt;
    const ListBoxExItem* rec = m_list->RecordForRow(row);
    if (!rec)
        return std::nullopt;
    return *rec;
}

void CFriendListPane::Notify(const ListBoxExItem* record)
{
    // Null until SetNotifyTarget is called, and again once the target is destroyed.
    if (!m_notify)
        return;
    if (record) {
        ListBoxExItem copy = *record; // valid during the call only
        SendAppMessage(m_notify, m_notifyMessage, reinterpret_cast<std::intptr_t>(&copy), 0);
    } else {
        SendAppMessage(m_notify, m_notifyMessage, 0, 1);
    }
}

void CFriendListPane::NotifySelectionChanged()
{
    const auto rec = SelectedRecord();
    Notify(rec ? &*rec : nullptr);
}

void CFriendListPane::OnListSelChange()
{
    auto rec = SelectedRecord();
    if (!rec) {
        Notify(nullptr);
        return;
    }
    if (rec->isGroup()) {
        // Opening or closing a group can move the current row; blocked signals keep that from
        // calling this method again.
        const QSignalBlocker block(m_list);
        const int row = m_list->currentRow();
        if (rec->flags & 1u)
            m_list->CollapseGroup(*rec, row);
        else
            m_list->ExpandGroup(*rec, row);
    }
    // Sent after the toggle, so the list already has its new rows when the target hears of it.
    Notify(&*rec);
}

void CFriendListPane::StartList()
{
    m_list->ResetAll();
    m_list->AddBitmapImage(7011);
    m_list->AddBitmapImage(7012);
    m_logoNames.clear();
    // Loaded third, which gives it index 2, the one SetAvatar uses for the default avatar.
    m_list->AddBitmapImage(103);
}

void CFriendListPane::SetAvatar(const std::string& custLogo, ListBoxExItem& row)
{
    const QString path = social::AvatarPath(custLogo);
    if (path.isEmpty()) {
        row.picturePath.clear();
        row.imageIndex = 2;
        return;
    }
    m_logoNames << FromGbk(custLogo);
    row.picturePath = path;
    row.imageIndex = m_list->AddImageFile(path);
}

void CFriendListPane::RequestAvatars(bool& requestFlag)
{
    const std::string& own = social::OwnCustLogo();
    // The own name is collected even when no request follows; names of fewer than two bytes are
    // left out.
    if (own.size() > 1 && social::IsPlainLogoName(own))
        m_logoNames << FromGbk(own);
    if (requestFlag)
        RequestCustomerLogos(m_logoNames);
    // Clears the caller's own flag, so a later fill asks again only if the caller sets it.
    requestFlag = false;
}

#include "moc_CFriendListPane.cpp"
