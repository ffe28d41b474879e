/*
 * Confirms an operation with the transfer password: it hashes what the customer types, has the
 * server check the digest and closes with IDOK when a passing reply arrives. The owner sets the
 * public members and the account or offset texts first; DoModal then lets InitDialog derive
 * picture, size and control positions from them. OnConfirm sends the request and leaves the dialog
 * open; the verdict comes back as an application event, which event() turns into a close or an
 * error text. PaintsSummary decides between the painted summary and the plain form for painting
 * and the message label alike, and has a part in PlaceControls.
 */
#include "security/CTradePwdDlg.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "app/Skin.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SmsCodeButton.h"
#include "ui/CMyTraButton.h"
#include "ui/SkinDraw.h"
#include "ui/WindowDrag.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
constexpr QSize kEditSize(180, 26);
constexpr QSize kButtonSize(99, 35);
constexpr QSize kCloseSize(39, 26);
constexpr QSize kPlainSize(420, 245); // layout 0, and any layout whose picture is missing
// Height of the title band. paintEvent fills it on the plain form, PaintHeader centres the caption
// in it, and PlaceControls centres the close button in it: y = (40 - 26) / 2 = 7.
constexpr int kHeaderHeight = 40;

const QColor kTitleColor(38, 89, 255);
const QColor kLabelColor(144, 144, 144);
const QColor kValueColor(51, 51, 51);
const QColor kAmountColor(255, 102, 0);
const QColor kStarColor(255, 0, 0);
const QColor kHeaderColor(47, 95, 207);

// Resource number of a layout's background; 0 means the layout has none and gets the plain form. A
// new picture layout also needs its own case in PlaceControls and a branch in paintEvent, which
// paints each summary other than 10 as a bank account.
int PictureOf(int layout)
{
    switch (layout) {
    case 7:
        return 204;
    case 8:
        return 206;
    case 10:
        return 563;
    default:
        return 0;
    }
}

QFont BoldFont(int pixels)
{
    QFont f = SkinFont(pixels);
    f.setBold(true);
    return f;
}

// Text with its top-left corner at (x, y), as the layouts give their coordinates.
void DrawAt(QPainter& p, int x, int y, const QString& text)
{
    // Measured with the painter's current font, so callers set the font first. The two spare
    // pixels give the last glyph room, because drawText clips to its rectangle.
    const QFontMetrics fm(p.font());
    p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}
} // namespace

CTradePwdDlg::CTradePwdDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("5020"));
    setModal(true);
    // A press on the background drags the window, as on a caption.
    WindowDrag::Install(this);

    QPalette editPalette;
    editPalette.setColor(QPalette::Base, Qt::white);
    editPalette.setColor(QPalette::Text, Skin::StaticTextColor());

    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QStringLiteral("1002"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_editPassword->setPalette(editPalette);
    m_editPassword->resize(kEditSize);

    m_editSms = new QLineEdit(this);
    m_editSms->setObjectName(QStringLiteral("1007"));
    m_editSms->setAccessibleName(QStringLiteral("短信验证码"));
    m_editSms->setPalette(editPalette);
    m_editSms->resize(kEditSize);
    m_editSms->hide();

    m_btnSms = new SmsCodeButton(QStringLiteral("获取验证码"), this);
    m_btnSms->setObjectName(QStringLiteral("1004"));
    m_btnSms->hide();

    m_btnOk = new CMyTraButton(QStringLiteral("确定"), this);
    m_btnOk->setObjectName(QStringLiteral("1"));
    m_btnOk->LoadImages(142, kButtonSize.width());
    m_btnOk->setAccessibleName(QStringLiteral("确定"));
    m_btnOk->resize(kButtonSize);
    m_btnOk->setDefault(true);

    m_btnCancel = new CMyTraButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("2"));
    m_btnCancel->LoadImages(141, kButtonSize.width());
    m_btnCancel->setAccessibleName(QStringLiteral("取消"));
    m_btnCancel->resize(kButtonSize);
    // Push buttons in a dialog are auto-default unless told otherwise: with focus on this one,
    // Enter would cancel. Switched off, Enter still goes to the default button, 确定.
    m_btnCancel->setAutoDefault(false);

    m_btnClose = new CMyTraButton(this);
    m_btnClose->setObjectName(QStringLiteral("1320"));
    m_btnClose->LoadImages(420, kCloseSize.width());
    m_btnClose->setAccessibleName(QStringLiteral("关闭"));
    m_btnClose->setToolTip(QStringLiteral("关闭"));
    m_btnClose->resize(kCloseSize);
    m_btnClose->setAutoDefault(false);
    // Clicking the close button leaves the focus where it was, and Tab skips it.
    m_btnClose->setFocusPolicy(Qt::NoFocus);

    m_labelPassword = new QLabel(this);
    m_labelPassword->setObjectName(QStringLiteral("1096"));
    m_labelPassword->hide();

    m_labelMessage = new QLabel(this);
    m_labelMessage->setObjectName(QStringLiteral("1122"));
    // The message is shown literally; automatic format detection could take text that looks like
    // markup for rich text.
    m_labelMessage->setTextFormat(Qt::PlainText);
    m_labelMessage->setWordWrap(true);
    m_labelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelMessage->setFont(SkinFont(15));
    QPalette labelPalette = m_labelMessage->palette();
    labelPalette.setColor(QPalette::WindowText, Skin::StaticTextColor());
    m_labelMessage->setPalette(labelPalette);

    setTabOrder(m_editPassword, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);

    connect(m_btnOk, &QPushButton::clicked, this, &CTradePwdDlg::OnConfirm);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Provisional size; InitDialog sets the real one once the owner has chosen the layout.
    setFixedSize(kPlainSize);
}

CTradePwdDlg::~CTradePwdDlg() = default;

// PaintOffsetLayout reads these by position (indexes 2, 3 and 4), so the argument order must stay.
// Setting them does not repaint; they belong before DoModal.
void CTradePwdDlg::SetOffsetInfo(QString a, QString b, QString offsetNo, QString amount, QString contractNo, QString f)
{
    m_offset
        = { std::move(a), std::move(b), std::move(offsetNo), std::move(amount), std::move(contractNo), std::move(f) };
}

// Indexes 0 to 4 are painted from top to bottom in this order by PaintBankAccountLayout; index 4,
// the branch, is the one that wraps.
void CTradePwdDlg::SetBankAccountInfo(
    QString accountName, QString accountNo, QString bank, QString provinceCity, QString branch, QString defaultAccount)
{
    m_bankAccount = { std::move(accountName), std::move(accountNo), std::move(bank), std::move(provinceCity),
        std::move(branch), std::move(defaultAccount) };
}

void CTradePwdDlg::SetRefusalText(TradePasswordCheck::RefusalText text)
{
    m_refusalText = std::move(text);
}

// True only after InitDialog has loaded the picture. A failed load leaves m_background null and so
// falls back to the plain form instead of an empty summary.
bool CTradePwdDlg::PaintsSummary() const
{
    return m_strMessage.isEmpty() && PictureOf(m_nLayout) != 0 && !m_background.isNull();
}

// Breaks between any two characters, not at words. With characters 15 pixels wide and a width of
// 300, a text of 45 gives lines of 20, 20 and 5, since exactly 300 still fits. Empty text gives no
// lines.
QStringList CTradePwdDlg::WrapToWidth(const QString& text, const QFontMetrics& fm, int width)
{
    QStringList lines;
    for (qsizetype start = 0; start < text.size();) {
        // At least one character a line, however narrow the width: the text always ends.
        qsizetype n = 1;
        while (start + n < text.size() && fm.horizontalAdvance(text.mid(start, n + 1)) <= width)
            ++n;
        lines << text.mid(start, n);
        start += n;
    }
    return lines;
}

// Depends on the edit's position, so PlaceControls must have run. With the edit at x = 260, a
// scale of 1 gives 170 and a scale of 1.5 gives 260 - 135 = 125.
int CTradePwdDlg::OffsetLabelX() const
{
    return static_cast<int>(m_editPassword->x() - 90 * SkinScaleX());
}

void CTradePwdDlg::UpdateSmsFlag()
{
    // The threshold against the operation's amount, which is 0 here: set whenever the
    // threshold is not negative.
    const CclaimdeskApp* app = theAppPtr();
    m_bSmsFlag = app && Decimal::Leading(app->m_loginResponse.tradeneedcaamount()) >= Decimal();
}

// Prepares each run afresh, since the object may be reused. The order matters: the picture decides
// the size, the size is needed for centring, and picture and message together decide what is
// visible and where.
void CTradePwdDlg::InitDialog()
{
    UpdateSmsFlag();
    // Dropped first, so that a picture from an earlier run cannot survive a change of layout or a
    // failed load.
    m_background = QImage();
    if (const int picture = PictureOf(m_nLayout))
        LoadImageResource(m_background, QStringLiteral("PNG"), picture);
    setFixedSize(PictureOf(m_nLayout) && !m_background.isNull() ? m_background.size() : kPlainSize);
    // Centres over the parent's window if that is visible, otherwise on the primary screen. In an
    // area of 1920 x 1040 at the origin the plain form lands at (959 - 210, 519 - 122) = (749,
    // 397).
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = anchor && anchor->isVisible() ? anchor->frameGeometry() : QRect();
    if (area.isEmpty())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    if (!area.isEmpty())
        move(area.center() - QPoint(width() / 2, height() / 2));

    setWindowTitle(m_strCaption);
    m_labelPassword->setText(m_strPasswordLabel);
    m_editPassword->setAccessibleName(m_strPasswordLabel);
    m_labelMessage->setText(m_strMessage);
    m_labelMessage->setAccessibleName(m_strMessage);
    m_labelMessage->setVisible(!PaintsSummary());
    m_editPassword->clear();
    m_editSms->clear();
    m_strPassword.clear();
    // Called directly because a resize event comes only when the size changes, and for a hidden
    // dialog only at show; a new layout or message of the same size would otherwise keep the old
    // positions.
    PlaceControls();
    m_editPassword->setFocus(Qt::OtherFocusReason);
    update();
}

int CTradePwdDlg::DoModal()
{
    InitDialog();
    return exec();
}

// The previous result and digest are dropped before the input is looked at, so an empty entry
// leaves neither behind. Blanks around the password are not part of it, and the digest is taken
// over its GBK bytes.
void CTradePwdDlg::OnConfirm()
{
    m_bChecked = 0;
    const QString typed = m_editPassword->text().trimmed();
    m_strPassword.clear();
    if (typed.isEmpty()) {
        ShowMessage(this, QStringLiteral("请输入") + m_strPasswordLabel, QStringLiteral("提示"), QMessageBox::Warning);
        m_editPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_strPassword = QString::fromStdString(Md5Context::UpperHexOf(ToGbk(typed)));
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    TradePasswordCheck::Request req;
    req.set_custid(*custId);
    req.set_tradepwd(m_strPassword.toStdString());
    if (m_bSmsFlag)
        req.set_smscode(ToGbk(m_editSms->text().trimmed()));
    TradePasswordCheck::Send(this, req, kCheckTradePwd_13731);
}

// QDialog's own reject would end with 0; callers of DoModal expect IDCANCEL, which is 2. The
// cancel and close buttons and Esc all arrive here, as reject is virtual.
void CTradePwdDlg::reject()
{
    done(IDCANCEL);
}

// A refused password must not stay readable as a digest, so it is emptied before the error is
// shown. An error on the SMS field keeps it.
void CTradePwdDlg::ShowCheckError(const QString& text, int field)
{
    if (field == kFieldPassword)
        m_strPassword.clear();
    SecurityUi::ShowCheckError(this, text, field, m_editPassword, m_editSms);
}

bool CTradePwdDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_REPLY_OK) {
            // Set before done(), so the owner finds it when DoModal returns.
            m_bChecked = 1;
            done(IDOK);
            return true;
        }
        if (a->msg() == WM_APP_REPLY_FAILED) {
            const auto* reply = a->replyAs<TradePasswordCheck::Response>();
            // Stands in when the failure carries no readable response, so the refusal text
            // function gets a valid object in either case.
            const TradePasswordCheck::Response empty;
            const auto& r = reply ? *reply : empty;
            ShowCheckError(
                m_refusalText ? m_refusalText(r) : TradePasswordCheck::DefaultRefusalText(r), kFieldPassword);
            return true;
        }
    }
    return QDialog::event(e);
}

// Picture layouts measure from the bottom right corner. Layout 7 at 610 x 560 puts the edit at
// (610 - 180 - 168, 560 - 26 - 168) = (262, 366), beside its label painted at y = 370. The painted
// coordinates are fixed, so a picture of another size needs both adjusted.
void CTradePwdDlg::PlaceControls()
{
    const int cw = width(), ch = height();
    const int w = kEditSize.width(), h = kEditSize.height();
    const int bw = kButtonSize.width(), bh = kButtonSize.height();
    QPoint edit, ok, cancel;
    switch (PaintsSummary() || !m_strMessage.isEmpty() ? m_nLayout : 0) {
    case 7:
        edit = { cw - w - 168, ch - h - 168 };
        ok = { cw - bw - 300, ch - bh - 105 };
        cancel = { cw - bw - 180, ch - bh - 105 };
        break;
    case 8:
        edit = { cw - w - 178, ch - h - 178 };
        ok = { cw - bw - 300, ch - bh - 125 };
        cancel = { cw - bw - 180, ch - bh - 125 };
        break;
    case 10:
        edit = { cw - w - 170, ch - h - 173 };
        ok = { cw - bw - 350, ch - bh - 130 };
        cancel = { cw - bw - 210, ch - bh - 130 };
        break;
    default:
        edit = { 150, 138 };
        ok = { cw / 2 - bw - 10, 188 };
        cancel = { cw / 2 + 10, 188 };
        break;
    }
    m_editPassword->move(edit);
    m_editSms->move(edit + QPoint(0, h + 10));
    m_btnSms->setGeometry(QRect(edit + QPoint(w + 8, h + 10), QSize(150, h)));
    m_btnOk->move(ok);
    m_btnCancel->move(cancel);
    m_btnClose->move(cw - kCloseSize.width() - 6, (kHeaderHeight - kCloseSize.height()) / 2);
    const int messageBottom = edit.y() - 14;
    m_labelMessage->setGeometry(30, kHeaderHeight + 16, cw - 60, std::max(20, messageBottom - kHeaderHeight - 16));
}

void CTradePwdDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PlaceControls();
}

void CTradePwdDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (PaintsSummary()) {
        p.drawImage(0, 0, m_background);
        PaintHeader(p);
        if (m_nLayout == 10)
            PaintOffsetLayout(p);
        else
            PaintBankAccountLayout(p);
        return;
    }
    p.fillRect(rect(), Skin::Current());
    p.fillRect(QRect(0, 0, width(), kHeaderHeight), kHeaderColor);
    p.setPen(QColor(190, 200, 220));
    // One pixel smaller, because a rectangle drawn with a one-pixel pen reaches one pixel beyond
    // its width and height.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    PaintHeader(p);
    PaintPasswordLabel(p);
}

void CTradePwdDlg::PaintHeader(QPainter& p)
{
    // The window has no frame: its caption is shown in the picture's title band.
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(BoldFont(16));
    p.setPen(Qt::white);
    p.drawText(QRect(16, 0, width() - 80, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter, m_strCaption);
}

void CTradePwdDlg::PaintPasswordLabel(QPainter& p)
{
    const QRect edit = m_editPassword->geometry();
    p.setFont(SkinFont(15));
    p.setPen(Skin::StaticTextColor());
    const QString label = m_strPasswordLabel + QStringLiteral("：");
    // The label ends 8 pixels before the edit. It is right-aligned, so the star is placed from the
    // label's measured width and stays just left of it for any label text that fits.
    const QRect box(edit.left() - 130, edit.top(), 122, edit.height());
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    const QFontMetrics fm(p.font());
    p.setPen(kStarColor);
    p.drawText(QRect(box.right() - fm.horizontalAdvance(label) - 12, box.top(), 10, box.height()),
        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("*"));
}

void CTradePwdDlg::PaintBankAccountLayout(QPainter& p)
{
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(BoldFont(20));
    p.setPen(kTitleColor);
    DrawAt(p, 20, 70, QStringLiteral("银行账户信息"));

    const bool seven = m_nLayout == 7;
    p.setFont(SkinFont(15));
    p.setPen(kLabelColor);
    if (seven) {
        // Drawn where layout 8's "户名 :" ends: its leading blanks would run it into the value.
        const QFontMetrics fm(p.font());
        const int right = 210 + fm.horizontalAdvance(QStringLiteral("户名 :"));
        const QString label = QStringLiteral("户名:");
        DrawAt(p, right - fm.horizontalAdvance(label), 140, label);
    } else {
        DrawAt(p, 210, 140, QStringLiteral("户名 :"));
    }
    DrawAt(p, 180, 170, QStringLiteral("银行账号 ："));
    DrawAt(p, 195, 200, QStringLiteral("开户行 :"));
    DrawAt(p, 165, 230, QStringLiteral("开户行省市 :"));
    DrawAt(p, 180, 260, QStringLiteral("支行名称 :"));

    p.setPen(kValueColor);
    DrawAt(p, 265, 140, m_bankAccount[0]);
    DrawAt(p, 265, 170, m_bankAccount[1]);
    DrawAt(p, 265, 200, m_bankAccount[2]);
    DrawAt(p, 265, 230, m_bankAccount[3]);
    // The branch name wraps at 300 pixels, at least one character a line.
    const QFontMetrics fm(p.font());
    int y = 260;
    for (const QString& line : WrapToWidth(m_bankAccount[4], fm, 300)) {
        DrawAt(p, 265, y, line);
        y += fm.height();
    }

    QFont second = SkinFont(19);
    p.setFont(second);
    p.setPen(kTitleColor);
    DrawAt(p, 20, 300, QStringLiteral("其他信息"));

    const int rowY = seven ? 370 : 380;
    p.setFont(SkinFont(15));
    p.setPen(kLabelColor);
    DrawAt(p, 180, rowY, QStringLiteral("转让密码 ："));
    p.setPen(kStarColor);
    DrawAt(p, 170, rowY, QStringLiteral("*"));
}

void CTradePwdDlg::PaintOffsetLayout(QPainter& p)
{
    // Texts on the picture's white in the default opaque mode.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    const int x0 = m_editPassword->x();
    const double k = SkinScaleX();

    p.setFont(SkinFont(15));
    p.setPen(kLabelColor);
    const int labelX = OffsetLabelX();
    DrawAt(p, labelX, 190, QStringLiteral("    抵销编号:"));
    DrawAt(p, labelX, 225, QStringLiteral("抵销数额(元):"));
    DrawAt(p, labelX, 260, QStringLiteral("  抵销合同号:"));
    p.setPen(kValueColor);
    DrawAt(p, x0, 190, m_offset[2]);
    p.setPen(kAmountColor);
    DrawAt(p, x0, 225, FormatDecimal(m_offset[3], 2));
    p.setPen(kValueColor);
    DrawAt(p, x0, 260, m_offset[4]);

    p.setFont(BoldFont(13));
    p.setPen(kValueColor);
    DrawAt(p, 85, 110, QStringLiteral("本单位（本人）确认本次参与闭环抵销的应收账款、应付账款信息"));
    DrawAt(p, 60, 140, QStringLiteral("准确、真实、有效，并完全同意该抵销合同中的全部条款:"));

    p.setFont(SkinFont(15));
    p.setPen(kLabelColor);
    DrawAt(p, static_cast<int>(x0 - 68 * k), 295, QStringLiteral("转让密码："));
    p.setPen(kStarColor);
    DrawAt(p, static_cast<int>(x0 - 75 * k), 295, QStringLiteral("*"));
}

#include "moc_CTradePwdDlg.cpp"
