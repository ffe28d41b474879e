// The windowless controls, the skinned dialog base and the login drop-down.
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "ui/CCheckButton.h"
#include "ui/CDlgBase.h"
#include "ui/CEditEx.h"
#include "ui/CImageButton.h"
#include "ui/CLinkButton.h"
#include "login/CLoginList.h"
#include "app/OpenUrl.h"
#include "ui/SkinDraw.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

namespace skincontrolstest {

namespace {
// One received notification. The values are copied out of the event because Qt owns the event and
// it does not outlive its delivery.
struct Note {
    int msg;
    std::intptr_t w, l;
};

// A window that records the notifications its controls send.
class Owner : public QWidget {
public:
    std::vector<Note> notes;
    // Catches AppEvent before QWidget sees it and returns true to mark it handled; everything else
    // takes the normal path. Most tests read notes straight after calling a control's handler,
    // with no event loop in between, so they rely on notifications being delivered synchronously.
    bool event(QEvent* e) override
    {
        if (auto* app = dynamic_cast<AppEvent*>(e)) {
            notes.push_back({ app->msg(), app->wParam(), app->lParam() });
            return true;
        }
        return QWidget::event(e);
    }
};

// Pins the skin's screen size to 1440 x 900 so that layout does not depend on the machine running
// the tests. TearDown passes a default QSize, which Qt treats as invalid, so the fixed size does
// not carry over into the next test.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override { SetSkinScreenSize(QSize(1440, 900)); }
    void TearDown() override { SetSkinScreenSize(QSize()); }
};

const QPoint kOut(-1, -1);
} // namespace

TEST_F(SkinTest, ImageButtonNotifiesOnPressAndOnReleaseInside)
{
    Owner owner;
    CImageButton button(&owner, 2003, QRect(10, 10, 127, 32), QString(), false);
    ASSERT_TRUE(button.LoadStateImage(579));
    EXPECT_TRUE(button.OnMouseMove(0, QPoint(20, 20)));
    EXPECT_EQ(button.State(), 1);
    button.OnLButtonDown(0, QPoint(20, 20));
    EXPECT_EQ(button.State(), 2);
    button.OnMouseMove(0, QPoint(500, 500)); // pressed state stays while the mouse wanders
    EXPECT_EQ(button.State(), 2);
    button.OnLButtonUp(0, QPoint(20, 20));
    // The mouse is still over the button after the release, so it falls back to the hover state 1,
    // not to 0.
    EXPECT_EQ(button.State(), 1);
    // Asserted, not just expected, because the following lines index both entries.
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes[0].msg, 2003);
    // The l parameter tells the two notifications of one click apart: 1 for the press, 2 for the
    // release inside.
    EXPECT_EQ(owner.notes[0].l, 1);
    EXPECT_EQ(owner.notes[1].l, 2);
    button.OnLButtonDown(0, QPoint(20, 20));
    button.OnLButtonUp(0, QPoint(300, 300)); // released outside: no second notification
    // Two notes from the first click plus one for the second press. The rectangle covers x 10 to
    // 136 and y 10 to 41, so the release at (300, 300) is outside and adds none.
    EXPECT_EQ(owner.notes.size(), 3u);
    EXPECT_EQ(button.State(), 0);
}

TEST_F(SkinTest, DisabledImageButtonShowsFirstCellAndSendsNothing)
{
    Owner owner;
    // The final argument disables the button. The point (5, 5) used below lies inside the
    // rectangle, so the false results come from the disabled state and not from a missed hit test.
    CImageButton button(&owner, 7, QRect(0, 0, 40, 20), QString(), true);
    ASSERT_TRUE(button.LoadSingleImage(586));
    EXPECT_FALSE(button.OnMouseMove(0, QPoint(5, 5)));
    EXPECT_FALSE(button.OnLButtonDown(0, QPoint(5, 5)));
    EXPECT_FALSE(button.OnLButtonUp(0, QPoint(5, 5)));
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(button.State(), 0);
}

TEST_F(SkinTest, CheckBoxNotifiesOnlyWhenAClickInsideTogglesIt)
{
    Owner owner;
    CCheckButton box(&owner, QRect(0, 0, 18, 18), QString(), false);
    ASSERT_TRUE(box.LoadImage());
    box.OnMouseMove(0, QPoint(5, 5));
    EXPECT_EQ(box.State(), 1);
    box.OnLButtonDown(0, QPoint(5, 5));
    box.OnLButtonUp(0, QPoint(5, 5));
    EXPECT_TRUE(box.GetCheck());
    // A checked box has its own states: 4 with the mouse over it, where the unchecked box gave 1,
    // and 2 once the mouse is outside, as checked further down.
    EXPECT_EQ(box.State(), 4);
    // One note for the whole click: unlike the image button, the box says nothing on the press and
    // reports only the toggle, with l set to 2.
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].msg, CCheckButton::kId);
    EXPECT_EQ(owner.notes[0].l, 2);
    // Press inside, release outside: no toggle, no notification.
    box.OnLButtonDown(0, QPoint(5, 5));
    box.OnLButtonUp(0, QPoint(50, 50));
    EXPECT_TRUE(box.GetCheck());
    EXPECT_EQ(box.State(), 2);
    EXPECT_EQ(owner.notes.size(), 1u);
    // Release inside without a press: nothing.
    box.OnLButtonUp(0, QPoint(5, 5));
    // The release at (50, 50) already ended the earlier press, so this one completes no click and
    // the count stays at 1.
    EXPECT_EQ(owner.notes.size(), 1u);
}

TEST_F(SkinTest, LinkWithAddressOpensItAndOneWithoutNotifies)
{
    Owner owner;
    std::vector<QUrl> opened;
    // Collects the addresses in place of a real browser launch. The lambda holds a reference to
    // the local vector, so the hook must not stay installed after this test.
    SetOpenUrlHook([&](const QUrl& u) { opened.push_back(u); });
    const QColor c1(1, 1, 1), c2(2, 2, 2), c3(3, 3, 3), c4(4, 4, 4);
    CLinkButton withUrl(&owner, 2008, QStringLiteral("找回密码"), QStringLiteral("https://example.com/pwd"), c1, c2, c3,
        c4, false, QRect(0, 0, 200, 40));
    // Taken from the control, not from the 200 x 40 passed in, because a link shrinks its
    // rectangle to the text and a point in the original area could miss it.
    const QPoint in = withUrl.GetRect().center();
    withUrl.OnMouseMove(0, in);
    EXPECT_EQ(withUrl.CurrentColor(), c2);
    withUrl.OnLButtonDown(0, in);
    withUrl.OnLButtonUp(0, in);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://example.com/pwd"));
    EXPECT_TRUE(owner.notes.empty());

    CLinkButton noUrl(&owner, 2017, QStringLiteral("链接"), QString(), c1, c2, c3, c4, false, QRect(0, 0, 200, 40));
    noUrl.OnLButtonDown(0, noUrl.GetRect().center());
    noUrl.OnLButtonUp(0, noUrl.GetRect().center());
    // Without an address, one press and release gives the owner exactly one note. The check does
    // not fix which of the two handlers sends it.
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].msg, 2017);
    EXPECT_EQ(owner.notes[0].l, 1);

    // A script address never opens.
    CLinkButton bad(&owner, 3, QStringLiteral("x"), QStringLiteral("file:///etc/passwd"), c1, c2, c3, c4, false,
        QRect(0, 0, 200, 40));
    bad.OnLButtonDown(0, bad.GetRect().center());
    bad.OnLButtonUp(0, bad.GetRect().center());
    // Still the single https address from the first link; the file: address was not passed to the
    // hook.
    EXPECT_EQ(opened.size(), 1u);
    // Drops the reference to opened before the vector goes out of scope.
    SetOpenUrlHook({});
}

TEST_F(SkinTest, LinkShrinksToItsTextAndDisabledLinkNeverChangesColour)
{
    Owner owner;
    const QColor c1(9, 9, 9);
    // The normal colour differs from the other three, which are all red, so a change to any other
    // state would show in CurrentColor().
    CLinkButton label(&owner, 2016, QStringLiteral("记住账号"), QString(), c1, Qt::red, Qt::red, Qt::red, true,
        QRect(10, 10, 400, 100));
    // Only an upper bound is checked, since the exact text size depends on the font in use.
    EXPECT_LT(label.GetRect().width(), 400);
    EXPECT_LT(label.GetRect().height(), 100);
    label.OnMouseMove(0, label.GetRect().center());
    label.OnLButtonDown(0, label.GetRect().center());
    EXPECT_EQ(label.CurrentColor(), c1);
}

TEST_F(SkinTest, PasswordEditKeepsTheTypedPasswordAcrossEditing)
{
    Owner owner;
    owner.resize(400, 200);
    // The first of the three flags makes this a password field; the drop-button test sets the
    // third one instead.
    CEditEx edit(&owner, 2011, QRect(10, 10, 230, 28), QString(), true, false, false);
    edit.LoadFrameImage();
    edit.LoadIconImage(583);
    edit.SetRect(QRect(10, 10, 230, 28));
    edit.BeginEdit();
    ASSERT_TRUE(edit.RealEdit());
    EXPECT_EQ(edit.RealEdit()->echoMode(), QLineEdit::Password);
    edit.RealEdit()->setText(QStringLiteral("secret1"));
    edit.EndEdit();
    EXPECT_FALSE(edit.IsEditing());
    // GetTitle() holds the real value while GetText() gives what is displayed: seven characters
    // in, seven asterisks out. Code that needs the password must read the title.
    EXPECT_EQ(edit.GetTitle(), QStringLiteral("secret1"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("*******"));
    // Clicked again: the real edit opens with the password, not its mask.
    edit.OnLButtonDown(0, QPoint(100, 20));
    ASSERT_TRUE(edit.RealEdit());
    EXPECT_EQ(edit.RealEdit()->text(), QStringLiteral("secret1"));
    // Opening the editor must leave the stored value alone; if the mask were loaded into the
    // editor, the next EndEdit() would save asterisks as the password.
    EXPECT_EQ(edit.GetTitle(), QStringLiteral("secret1"));
    // Setting the value while editing shows in the open editor too.
    edit.SetTitle(QString());
    EXPECT_EQ(edit.RealEdit()->text(), QString());
}

TEST_F(SkinTest, EditDropButtonTogglesAndNotifies)
{
    Owner owner;
    CEditEx edit(&owner, 2018, QRect(0, 0, 230, 28), QStringLiteral("主站"), false, false, true);
    ASSERT_TRUE(edit.LoadDropButtonImage());
    // Same rectangle as in the constructor, set again now that the button image is loaded and
    // before DropButtonRect() is read.
    edit.SetRect(QRect(0, 0, 230, 28));
    const QRect drop = edit.DropButtonRect();
    ASSERT_FALSE(drop.isEmpty());
    // QRect::right() is the last pixel inside, so adding 1 gives the outer edge: 228, two pixels
    // in from the field's width of 230.
    EXPECT_EQ(drop.right() + 1, 230 - 2);
    edit.OnMouseMove(0, drop.center());
    EXPECT_EQ(edit.DropState(), 1);
    edit.OnLButtonDown(0, drop.center());
    // The drop-down opens on the press, not on the release.
    EXPECT_TRUE(edit.IsDropped());
    EXPECT_TRUE(edit.IsButtonPressed());
    edit.OnLButtonUp(0, drop.center());
    // State 2 outlasts the release because the field is still dropped.
    EXPECT_EQ(edit.DropState(), 2);
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes[0].w, 1);
    EXPECT_EQ(owner.notes[0].l, 1);
    EXPECT_EQ(owner.notes[1].l, 2);
    // Does more than clear the hover: it also resets the dropped flag, taking the button from
    // state 2 back to 0.
    EXPECT_TRUE(edit.ResetHover());
    EXPECT_FALSE(edit.IsDropped());
    EXPECT_EQ(edit.DropState(), 0);
}

namespace {
// Paints one 4 x 4 square in the key colour and one in black. They cover x 5 to 8 and 12 to 15, so
// the pixels sampled at (6, 6) and (13, 6) fall inside them.
class MagentaPopup : public CWndPopup {
public:
    void Draw(QPainter& dc, const QRect&) override
    {
        dc.fillRect(QRect(5, 5, 4, 4), QColor(255, 0, 255));
        dc.fillRect(QRect(12, 5, 4, 4), Qt::black);
    }
};
} // namespace

TEST_F(SkinTest, PopupMakesMagentaTransparentAndKeepsBlack)
{
    auto* popup = new MagentaPopup;
    popup->resize(30, 20);
    // Called directly, so the image can be examined without showing the window.
    popup->Render();
    const QImage& img = popup->Rendered();
    EXPECT_EQ(img.pixelColor(6, 6), QColor(Qt::white)); // magenta shows what is below: white
    EXPECT_EQ(img.pixelColor(13, 6), QColor(Qt::black));
    // Draw() never touches this pixel, so its colour comes from the base class.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 147, 209)); // the border
    delete popup;
}

TEST_F(SkinTest, LoginListRowsGrowAroundTheHoveredRow)
{
    auto* list = new CLoginList;
    list->m_textList = { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四") };
    list->InitItems();
    ASSERT_EQ(list->ItemCount(), 4);
    EXPECT_EQ(list->HoveredItem(), 0);
    // Row height depends on the distance from the highlighted row: 44 for the row itself, 33 for
    // its direct neighbours, 24 for the rest.
    EXPECT_EQ(list->ItemRect(0).height(), 44);
    EXPECT_EQ(list->ItemRect(1).height(), 33);
    EXPECT_EQ(list->ItemRect(2).height(), 24);
    EXPECT_EQ(list->ItemRect(0).top(), 2);
    // The height leaves room for a highlighted row with two neighbours, so the window need not
    // resize as the highlight moves. With row 2 highlighted the rows take 24 + 33 + 44 + 33 = 134,
    // and 4 more pixels, 2 of them above the first row, make 138.
    EXPECT_EQ(list->size(), QSize(230, 24 * 4 + 24 + 18));
    // Moving onto row 2 moves the highlight there.
    list->OnMouseMoveHook(50, list->ItemRect(2).center().y());
    EXPECT_EQ(list->HoveredItem(), 2);
    EXPECT_EQ(list->ItemRect(2).height(), 44);
    EXPECT_EQ(list->ItemRect(1).height(), 33);
    EXPECT_EQ(list->ItemRect(3).height(), 33);
    // Now two rows away from the highlight, so it has shrunk from 44.
    EXPECT_EQ(list->ItemRect(0).height(), 24);
    // Leaving the window keeps the last row highlighted.
    list->OnMouseMoveHook(-5, -5);
    EXPECT_EQ(list->HoveredItem(), 2);
    QString text;
    EXPECT_TRUE(list->GetItemText(3, text));
    EXPECT_EQ(text, QStringLiteral("四"));
    // Valid indexes run from 0 to 3; one past the end is refused.
    EXPECT_FALSE(list->GetItemText(4, text));
    delete list;
}

TEST_F(SkinTest, LoginListHeightForOneAndNoServers)
{
    CLoginList one;
    one.m_textList = { QStringLiteral("主站") };
    one.InitItems();
    // A single row has no neighbours to make room for: 44 for the row plus the same 4 pixels, not
    // the 66 the longer formula would give.
    EXPECT_EQ(one.height(), 48);
    CLoginList none;
    none.InitItems();
    // An empty list still gets a height of 44 instead of collapsing to nothing.
    EXPECT_EQ(none.height(), 44);
}

TEST_F(SkinTest, LoginListPicksTheRowUnderTheMouse)
{
    Owner owner;
    auto* list = new CLoginList;
    list->m_textList = { QStringLiteral("一"), QStringLiteral("二") };
    // Create() builds the rows itself, as ItemRect(1) is used next without a call to InitItems(),
    // so m_textList has to be filled beforehand.
    list->Create(&owner, QRect(100, 100, 230, 0));
    const int y = list->ItemRect(1).center().y();
    QTest::mouseMove(list, QPoint(60, y));
    // Called directly as well, so that row 1 is highlighted whatever the simulated move delivered.
    list->OnMouseMoveHook(60, y);
    // The row's centre is read again because highlighting it changed the heights from 44 and 33 to
    // 33 and 44, which makes the earlier y out of date.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(60, list->ItemRect(1).center().y()));
    ASSERT_FALSE(owner.notes.empty());
    EXPECT_EQ(owner.notes.back().msg, WM_APP_LOGIN_LIST_NOTIFY);
    EXPECT_EQ(owner.notes.back().w, 1);
    EXPECT_EQ(owner.notes.back().l, 1);
    // Only the owner is read after this call; the list pointer is not used again.
    list->close();
    // Closing tells the owner.
    EXPECT_EQ(owner.notes.back().msg, WM_APP_POPUP_CLOSED);
}

namespace {
// The smallest concrete dialog: it adds no controls of its own, which leaves the frame buttons as
// the ones under test, and it counts how often the base asks for controls.
class PlainDlg : public CDlgBase {
public:
    int created = 0;
    void CreateControls(const QRect&) override { ++created; }
    void OnLayoutControls(const QRect&) override { }
};
} // namespace

TEST_F(SkinTest, DialogBaseHasFixedSizeCutCornersAndFrameButtons)
{
    PlainDlg dlg;
    // Sets up size, mask and frame buttons without showing the window.
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.created, 1);
    EXPECT_EQ(dlg.size(), QSize(480, 350));
    EXPECT_EQ(dlg.minimumSize(), QSize(480, 350));
    const QRegion mask = dlg.mask();
    // The corner is cut in steps: row 0 loses x 0 to 2, row 1 loses x 0 and 1, row 2 loses x 0,
    // and row 3 is whole.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(2, 0)));
    EXPECT_TRUE(mask.contains(QPoint(3, 0)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_TRUE(mask.contains(QPoint(2, 1)));
    EXPECT_FALSE(mask.contains(QPoint(0, 2)));
    EXPECT_TRUE(mask.contains(QPoint(0, 3)));
    // The bottom right pixel of a 480 x 350 window, so the cut is not limited to the top left
    // corner.
    EXPECT_FALSE(mask.contains(QPoint(479, 349)));
    ASSERT_TRUE(dlg.GetControl(CDlgBase::kCloseButtonId));
    // The buttons are packed against the right edge: 441 + 39 = 480, and the minimise button ends
    // at 413 + 28 = 441, where this one begins.
    EXPECT_EQ(dlg.GetControl(CDlgBase::kCloseButtonId)->GetRect(), QRect(441, 0, 39, 20));
    EXPECT_EQ(dlg.GetControl(CDlgBase::kMinimizeButtonId)->GetRect(), QRect(413, 0, 28, 20));
}

TEST_F(SkinTest, EscNeverClosesButTheCloseButtonDoes)
{
    PlainDlg dlg;
    dlg.EnsureInitialized();
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Qt dialogs normally reject themselves on Escape, so remaining visible shows that the key is
    // swallowed.
    EXPECT_TRUE(dlg.isVisible());
    const QPoint close = dlg.GetControl(CDlgBase::kCloseButtonId)->GetRect().center();
    QTest::mouseMove(&dlg, close);
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, close);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), CDlgBase::IDCANCEL);
}

TEST_F(SkinTest, PressOnAnEmptySpotDragsTheWindowAndOnAControlDoesNot)
{
    PlainDlg dlg;
    dlg.EnsureInitialized();
    dlg.show();
    dlg.move(100, 100);
    // Read back instead of assuming (100, 100), as the window system may place the window
    // elsewhere.
    const QPoint start = dlg.pos();
    // A press on a control (the minimise button) does not move the window.
    const QPoint onButton = dlg.GetControl(CDlgBase::kMinimizeButtonId)->GetRect().center();
    QTest::mouseMove(&dlg, onButton);
    QTest::mousePress(&dlg, Qt::LeftButton, {}, onButton);
    // The pointer leaves the button while still pressed. What counts is where the press began, so
    // passing over empty area must not start a drag.
    QTest::mouseMove(&dlg, onButton + QPoint(-30, 40));
    QTest::mouseRelease(&dlg, Qt::LeftButton, {}, onButton + QPoint(-30, 40));
    EXPECT_EQ(dlg.pos(), start);
    // A press on an empty spot does (through the window system when it offers a move,
    // else by following the mouse).
    const QPoint empty(200, 200);
    QTest::mouseMove(&dlg, empty);
    QTest::mousePress(&dlg, Qt::LeftButton, {}, empty);
    // Built by hand to look like a real drag: no button caused the event, but the left one is
    // listed as held. The global position is worked out before the window moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(empty + QPoint(25, 15)),
        QPointF(dlg.mapToGlobal(empty + QPoint(25, 15))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &move);
    QTest::mouseRelease(&dlg, Qt::LeftButton, {}, empty + QPoint(25, 15));
    // The window shifts by exactly the mouse's offset, so the grabbed spot stays under the
    // pointer.
    EXPECT_EQ(dlg.pos(), start + QPoint(25, 15));
}

} // namespace skincontrolstest
