/*
 * Asks for the password that ends the screen lock and leaves the decision to the server. OnUnlock
 * sends the hashed password and returns with the panel still open; the answer comes in later
 * through OnUnlockReply, which either ends the lock or reports the refusal and lets the user try
 * again. EndLock is the regular way out: it hides the backdrop and accepts the dialog, which lets
 * CLockDlg::LockScreen continue. Escape and window closing are swallowed until then. The frame and
 * the button are drawn by hand from image resources, with plain substitutes where an image does
 * not load.
 */
#include "frame/CLockDlgChildEx.h"

#include "frame/CLockDlg.h"
#include "app/CclaimdeskApp.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "net/SendPacket.h"
#include "security/Md5Context.h"
#include "platform/text/TextCodec.h"

#include "MyTransferInfo.pb.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
// The backdrop refuses to close while this is set, so it also says that the lock is still on.
QPointer<CLockDlgChildEx> g_panel;

const QColor kOuterLine(27, 147, 186);
const QColor kInnerLine(196, 234, 247);
const QColor kLabelText(28, 67, 119);

// White is the transparent colour of the button images.
QPixmap WhiteKeyed(const QPixmap& p)
{
    if (p.isNull())
        return p;
    QPixmap out = p;
    // MaskInColor makes the pixels that match the colour transparent; only exact white matches, so
    // near-white edge pixels stay visible.
    out.setMask(p.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return out;
}
} // namespace

CLockDlgChildEx::CLockDlgChildEx(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    g_panel = this;
    setObjectName(QStringLiteral("CLockDlgChildEx"));
    setFixedSize(kWidth, kHeight);
    setModal(true);

    QImage bg;
    if (LoadImageResource(bg, QStringLiteral("JPG"), 476))
        m_background = QPixmap::fromImage(bg);
    m_btnNormal = WhiteKeyed(LoadResImage(478));
    m_btnHover = WhiteKeyed(LoadResImage(1590));

    QFont big = font();
    big.setPixelSize(18);
    big.setBold(true);
    m_lblLocked = new QLabel(QStringLiteral("已锁定"), this);
    m_lblLocked->setFont(big);
    m_lblLocked->setAlignment(Qt::AlignCenter);
    m_lblLocked->setGeometry(0, 104, kWidth, 28);

    m_lblPassword = new QLabel(QStringLiteral("密码"), this);
    m_lblPassword->setGeometry(96, 160, 44, 28);
    m_lblPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (QLabel* l : { m_lblLocked, m_lblPassword }) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kLabelText);
        l->setPalette(pal);
    }

    m_edtPassword = new QLineEdit(this);
    m_edtPassword->setObjectName(QStringLiteral("1431"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_edtPassword->setMaxLength(kMaxPasswordChars);
    m_edtPassword->setGeometry(150, 160, 230, 28);

    m_btnUnlock = new QPushButton(QStringLiteral("解锁"), this);
    m_btnUnlock->setObjectName(QStringLiteral("1"));
    m_btnUnlock->setDefault(true);
    m_btnUnlock->setAutoDefault(true);
    m_btnUnlock->setCursor(Qt::PointingHandCursor);
    // Without the image the button gets a fixed 110 x 34 size and, since the paint filter then
    // stands aside, the style's normal look.
    const QSize bs = m_btnNormal.isNull() ? QSize(110, 34) : m_btnNormal.size();
    m_btnUnlock->setGeometry((kWidth - bs.width()) / 2, 222, bs.width(), bs.height());
    // Makes Qt repaint the button when the mouse enters or leaves; otherwise the hover image could
    // appear late or linger.
    m_btnUnlock->setAttribute(Qt::WA_Hover);
    m_btnUnlock->installEventFilter(this);
    connect(m_btnUnlock, &QPushButton::clicked, this, &CLockDlgChildEx::OnUnlock);

    m_edtPassword->setFocus();
}

CLockDlgChildEx::~CLockDlgChildEx()
{
    // Only the panel that is still registered clears the pointer, so a late deletion cannot
    // unregister a newer panel.
    if (g_panel == this)
        g_panel = nullptr;
}

CLockDlgChildEx* CLockDlgChildEx::Current()
{
    return g_panel;
}

void CLockDlgChildEx::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QWidget* owner = parentWidget()) {
        // The backdrop is a top-level window, so its geometry is in screen coordinates, as move
        // expects for the panel.
        const QRect r = owner->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    m_edtPassword->setFocus();
}

void CLockDlgChildEx::OnUnlock()
{
    const QString password = m_edtPassword->text();
    if (password.isEmpty()) {
        ShowMessage(this, QStringLiteral("请输入您的解锁密码！"), QStringLiteral("提示"), QMessageBox::Warning);
        m_edtPassword->setFocus();
        return;
    }
    com::quorvel::tc::common::buff::ModifyPassWordMsg_Request request;
    if (CclaimdeskApp* app = theAppPtr())
        request.set_custno(app->m_loginResponse.custno());
    // The hash is taken over the GBK bytes. A Chinese character has other bytes in UTF-8, so
    // changing the conversion would change the digest and the password would no longer match.
    request.set_oldloginpwd(Md5Context::UpperHexOf(ToGbk(password)));
    // Connection down: nothing goes out and the panel stays; another press tries again.
    SendPacket(request.SerializeAsString(), kUnlockType, kConnBusiness, true);
}

bool CLockDlgChildEx::IsAccepted(const com::quorvel::tc::common::buff::ModifyPassWordMsg_Response& reply)
{
    // An error text of one byte counts as none. For example, "no" refuses even with result code 0,
    // while a single blank leaves the decision to the result code.
    if (reply.errormsg().size() > 1)
        return false;
    return !reply.has_responsemsg() || reply.responsemsg().rescode() == 0;
}

void CLockDlgChildEx::OnUnlockReply(const com::quorvel::tc::common::buff::ModifyPassWordMsg_Response& reply)
{
    if (IsAccepted(reply)) {
        EndLock();
        return;
    }
    QString text = QStringLiteral("密码输入错误！");
    // An unset responsemsg reads as an empty default message in protobuf, so this needs no
    // presence check. If errormsg itself caused the refusal, the fixed text is shown and the
    // server's wording is not.
    if (reply.errormsg().size() <= 1 && !reply.responsemsg().resmsg().empty())
        text = FromGbk(reply.responsemsg().resmsg()); // refused by its result code: the server's reason
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
    m_edtPassword->clear();
    m_edtPassword->setFocus();
}

void CLockDlgChildEx::EndLock()
{
    // The order matters: m_ending lets a close event through from here on, and clearing g_panel
    // lets the backdrop close too. accept comes last because it ends the exec call in LockScreen,
    // which then schedules the backdrop and this panel, its child, for deletion.
    m_ending = true;
    if (CLockDlg* backdrop = CLockDlg::Current())
        backdrop->hide();
    g_panel = nullptr;
    accept();
}

void CLockDlgChildEx::keyPressEvent(QKeyEvent* e)
{
    // QDialog turns Escape into reject, which would end exec and make LockScreen remove the
    // backdrop. Other keys pass on, so Enter still presses the default unlock button.
    if (e->key() == Qt::Key_Escape) {
        e->accept(); // Escape cannot close the panel
        return;
    }
    QDialog::keyPressEvent(e);
}

void CLockDlgChildEx::closeEvent(QCloseEvent* e)
{
    // Closing the window (Alt+F4, the window manager) would end the lock without the
    // password: only the accepted unlock ends it.
    if (!m_ending) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool CLockDlgChildEx::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true after drawing keeps the button from painting itself over the image. A pressed
    // button uses the hover image as well, and the normal one serves if the hover image is
    // missing.
    if (watched == m_btnUnlock && e->type() == QEvent::Paint && !m_btnNormal.isNull()) {
        QPainter p(m_btnUnlock);
        const bool hover = m_btnUnlock->underMouse() || m_btnUnlock->isDown();
        p.drawPixmap(0, 0, hover && !m_btnHover.isNull() ? m_btnHover : m_btnNormal);
        p.setPen(Qt::white);
        QFont f = m_btnUnlock->font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(m_btnUnlock->rect(), Qt::AlignCenter, m_btnUnlock->text());
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void CLockDlgChildEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawTiledPixmap(rect(), m_background);
    else
        p.fillRect(rect(), QColor(226, 241, 248));
    const int w = width(), h = height();
    p.setPen(kOuterLine);
    // Nine points close the outline, the last repeating the first, with each corner cut by one
    // pixel. For a width of 100 the top edge runs from (1, 0) to (98, 0) and meets the sides at
    // (0, 1) and (99, 1).
    const QPoint outer[] = { { 0, 1 }, { 1, 0 }, { w - 2, 0 }, { w - 1, 1 }, { w - 1, h - 2 }, { w - 2, h - 1 },
        { 1, h - 1 }, { 0, h - 2 }, { 0, 1 } };
    p.drawPolyline(outer, 9);
    // These four points thicken the cut corners; the inner line, one pixel further in, cuts its
    // own corners and so leaves them in the outer colour.
    for (QPoint c : { QPoint(1, 1), QPoint(w - 2, 1), QPoint(w - 2, h - 2), QPoint(1, h - 2) })
        p.drawPoint(c);
    p.setPen(kInnerLine);
    const QPoint inner[] = { { 1, 2 }, { 2, 1 }, { w - 3, 1 }, { w - 2, 2 }, { w - 2, h - 3 }, { w - 3, h - 2 },
        { 2, h - 2 }, { 1, h - 3 }, { 1, 2 } };
    p.drawPolyline(inner, 9);
}

#include "moc_CLockDlgChildEx.cpp"
