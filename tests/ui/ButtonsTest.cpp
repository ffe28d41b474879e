// Buttons, group box, hyperlink, tree and rich edit.
#include "TestWidgets.h"
#include "app/OpenUrl.h"
#include "ui/CColorButton.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"
#include "ui/CMyMsgRichEdit.h"
#include "ui/CMyTraButton.h"
#include "ui/CMyTreeCtrl.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace buttonstest {

TEST(CColorButton, GradientFollowsStateAndHover)
{
    CColorButton button(QStringLiteral("发布"));
    // With 40 rows, the pixel sampled below at (50, 36) lies three rows above the last one, where
    // the gradient is close to its end colour but need not equal it; hence the tolerance of 8.
    button.resize(100, 40);
    EXPECT_EQ(button.GradientTop(), QColor(0x8D, 0xC8, 0xE0));
    EXPECT_EQ(button.GradientBottom(), QColor(0x00, 0x8A, 0xC4));
    EXPECT_EQ(button.CaptionColor(), QColor(Qt::white));
    // Bottom of the painted content is the dark colour.
    EXPECT_TRUE(SameColor(button.grab().toImage().pixel(50, 36), QColor(0x00, 0x8A, 0xC4), 8));

    // Sending the event straight to the widget sets the hover state before the next line runs and
    // needs no real cursor.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.IsHot());
    EXPECT_EQ(button.GradientBottom(), QColor(0x04, 0x71, 0xAE));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.IsHot());

    // Disabling changes the bottom colour and the caption but leaves the top colour alone. The
    // bottom is compared with the button's own palette, so the check holds under any style.
    button.setEnabled(false);
    EXPECT_EQ(button.GradientTop(), QColor(0x8D, 0xC8, 0xE0));
    EXPECT_EQ(button.GradientBottom(), button.palette().color(QPalette::Disabled, QPalette::Button));
    EXPECT_NE(button.CaptionColor(), QColor(Qt::white));
}

TEST(CMyTraButton, CutsStatesAndPremultipliesAlpha)
{
    // Three cells of 20 x 10 side by side in half-transparent red; with no fourth cell, the
    // Disabled state must end up with a null image.
    QImage strip(3 * 20, 10, QImage::Format_ARGB32);
    strip.fill(QColor(255, 0, 0, 128));
    CMyTraButton button;
    ASSERT_TRUE(button.LoadImages(strip, 20));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(button.StateImage(s).size(), QSize(20, 10)) << s;
    EXPECT_TRUE(button.StateImage(CMyTraButton::Disabled).isNull());
    const QImage normal = button.StateImage(0);
    // Reads the stored bytes, because QImage::pixel() would undo the premultiplication and give
    // red 255 again. Stored red is 255 * 128 / 255 = 128, equal to the alpha.
    const QRgb raw = reinterpret_cast<const QRgb*>(normal.constScanLine(0))[0];
    EXPECT_EQ(qRed(raw), 128);
    EXPECT_EQ(qAlpha(raw), 128);

    // Disabled: no image, only the grey caption.
    button.setText(QStringLiteral("关闭"));
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentState(), CMyTraButton::Disabled);
    EXPECT_EQ(button.CaptionColor(), QColor(100, 100, 100));
}

TEST(CMyTraButton, LoadsTheCloseStripFromResources)
{
    CMyTraButton button;
    ASSERT_TRUE(button.LoadImages(420, 39, QStringLiteral("PNG")));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(button.StateImage(s).width(), 39) << s;
    // An id with no image makes the load return false, and the button must still follow the mouse
    // afterwards.
    EXPECT_FALSE(button.LoadImages(999999, 39));
    button.resize(39, 26);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.CurrentState(), CMyTraButton::Hover);
}

TEST(CMyGroupBox, SettersChainAndPaintTheFrame)
{
    CMyGroupBox box(QStringLiteral("扣款信息"));
    box.resize(200, 100);
    // Each setter returns the box itself, which the address check below proves; the one background
    // colour reaches both the caption and the body.
    CMyGroupBox& same = box.SetCaptionTextColor(Qt::red).SetBackgroundColor(QColor(213, 228, 242)).SetFontBold(true);
    EXPECT_EQ(&same, &box);
    EXPECT_EQ(box.GetCaptionTextColor(), QColor(Qt::red));
    EXPECT_EQ(box.GetCaptionBackground(), QColor(213, 228, 242));
    EXPECT_EQ(box.GetBodyBackground(), QColor(213, 228, 242));
    EXPECT_EQ(box.GetCaptionFont().weight(), QFont::Bold);
    EXPECT_EQ(box.GetBorderColor(), QColor(148, 175, 209));
    box.SetCaption(QStringLiteral("标题"));
    // The caption is kept with a space added on each side, so the getter does not return the bare
    // text that was set.
    EXPECT_EQ(box.GetCaption(), QStringLiteral(" 标题 "));
    // Alignments 1 and 2 are kept, while an unknown value such as 7 falls back to 0.
    for (auto [in, out] : { std::pair { 1, 1 }, { 2, 2 }, { 7, 0 }, { 0, 0 } }) {
        box.SetAlignment(in);
        EXPECT_EQ(box.GetCaptionAlignment(), out) << in;
    }
    box.SetAlignment(0);
    EXPECT_EQ(box.CaptionRect().left(), 11);
    // The frame colour shows on the left edge below the caption.
    const QImage shot = box.grab().toImage();
    // Row 60 is well below the caption. One match among the four leftmost pixels is enough, so the
    // test does not fix the exact column of the border.
    bool frame = false;
    for (int x = 0; x < 4; ++x)
        frame = frame || SameColor(shot.pixel(x, 60), QColor(148, 175, 209), 40);
    EXPECT_TRUE(frame);
}

TEST(CHyperLink2, OpensOnlyWebAddressesAndAlwaysNotifiesTheOwner)
{
    std::vector<QUrl> opened;
    SetOpenUrlHook([&](const QUrl& u) { opened.push_back(u); });
    CHyperLink2 link(QStringLiteral("www.example.com"));
    link.show();
    QSignalSpy clicks(&link, &CHyperLink2::clicked);
    // Without a scheme the caption still serves as the URL and the click is still signalled, but
    // nothing is opened.
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(3, link.height() / 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(link.GetURL(), QStringLiteral("www.example.com"));

    link.SetURL(QStringLiteral("https://help.example.com/fees"));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(3, link.height() / 2));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://help.example.com/fees")));
    EXPECT_EQ(link.toolTip(), QStringLiteral("https://help.example.com/fees"));

    // A file address is not opened either: the opened count stays at 1 while the click count
    // reaches 3.
    link.SetURL(QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(3, link.height() / 2));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(clicks.count(), 3);
    // The hook holds a reference to the local vector, so one left installed would write to a
    // destroyed object on a later click.
    SetOpenUrlHook(nullptr);
}

TEST(CHyperLink2, ColoursFontAndSize)
{
    const auto font = CHyperLink2::LinkFontSpec(-12, 0, 400);
    EXPECT_EQ(font.height, 24);
    EXPECT_EQ(font.width, 6);
    EXPECT_EQ(font.weight, 6);
    EXPECT_EQ(CHyperLink2::LinkFontSpec(30, 0, 700).height, 30);

    CHyperLink2 link(QStringLiteral("忘记密码"));
    EXPECT_EQ(link.CurrentColour(), QColor(0, 0, 238));
    EXPECT_GE(link.height(), 24);
    link.SetVisited(true);
    EXPECT_EQ(link.CurrentColour(), QColor(85, 26, 139));
    // The link is still marked visited here, so the red shows that hovering takes precedence over
    // the visited colour.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.CurrentColour(), QColor(255, 0, 0));
    EXPECT_TRUE(link.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&link, &leave);
    EXPECT_FALSE(link.font().underline());
    // The pointer has already left, so this underline comes from the mode alone and not from
    // hovering.
    link.SetUnderline(CHyperLink2::UnderlineAlways);
    EXPECT_TRUE(link.font().underline());
}

TEST(CMyTreeCtrl, ItemsAreTwentyPixelsHigh)
{
    CMyTreeCtrl tree;
    tree.resize(200, 200);
    QTreeWidgetItem* root = tree.InsertItem(QStringLiteral("我的好友"));
    tree.InsertItem(QStringLiteral("张三"), root);
    // A child of a collapsed item has an empty visual rectangle, so the tree must be expanded
    // before the child's height is measured.
    tree.expandAll();
    tree.show();
    EXPECT_EQ(tree.visualItemRect(root).height(), 20);
    EXPECT_EQ(tree.visualItemRect(root->child(0)).height(), 20);
}

TEST(CMyMsgRichEdit, AppendsColouredHistoryLines)
{
    CMyMsgRichEdit edit;
    edit.AppendLine(QStringLiteral("张三 10:00"), Qt::blue);
    // The tags must come back literally: text inserted as HTML would lose them. Lines are joined
    // by a single newline, with none at the end.
    edit.AppendLine(QStringLiteral("<b>你好</b>"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("张三 10:00\n<b>你好</b>"));
}

} // namespace buttonstest
