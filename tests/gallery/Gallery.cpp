// Shows every custom control once, filled with sample data. With --screenshot <file>
// the window is grabbed into the file and the program exits.
#include "ui/CColorButton.h"
#include "ui/CHyperLink2.h"
#include "ui/CImgCtrl.h"
#include "ui/CImgCtrlEx.h"
#include "ui/CListBoxEx.h"
#include "ui/CMyGroupBox.h"
#include "ui/CMyListBox.h"
#include "ui/CMyListCtrl.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/CMyMsgRichEdit.h"
#include "ui/CMyTraButton.h"
#include "ui/CMyTreeCtrl.h"
#include "ui/CTTComboBox.h"
#include "ui/CTabSheet.h"
#include "ui/CXrNumericEdit.h"
#include "app/Skin.h"
#include "platform/module/ProgramModule.h"

#include <QApplication>
#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds one window with sample controls in a four-column grid and runs it as a small application.
// The builder functions return widgets without a parent; placing them in a layout hands them over
// to the window, which deletes them when main ends. main sets the skin before it reads the skin
// colour, draws the sample pictures into a temporary folder, fills the grid and then shows the
// window. Given a screenshot path, a timer grabs the window once the event loop runs, and the exit
// code tells whether saving worked.
QWidget* Titled(const QString& title, QWidget* content)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("color: rgb(28,67,119); font-weight: bold;"));
    layout->addWidget(label);
    // The stretch factor of 1 gives the content the spare height, so the label above keeps its own
    // height.
    layout->addWidget(content, 1);
    return box;
}

CMyListCtrl* ClaimList()
{
    auto* list = new CMyListCtrl;
    list->SetTextColor(QColor(28, 67, 119));
    list->InsertColumn(0, QStringLiteral("债权编号"), Qt::AlignLeft, 110);
    list->InsertColumn(1, QStringLiteral("债务人"), Qt::AlignLeft, 90);
    list->InsertColumn(2, QStringLiteral("金额(元)"), Qt::AlignRight, 90);
    list->InsertColumn(3, QStringLiteral("到期日"), Qt::AlignLeft, 90);
    // The cells are UTF-8 bytes in plain char literals, which is why the loop below decodes them
    // with fromUtf8. The amounts are already formatted text.
    const char* rows[][4] = { { "ZQ20261201001", "华东机电", "1,250,000.00", "2027-03-31" },
        { "ZQ20261201002", "申江物流", "86,400.00", "2027-01-15" },
        { "ZQ20261201003", "北辰建材", "430,000.00", "2027-06-30" },
        { "ZQ20261201004", "南湖纺织", "12,800.50", "2026-12-31" },
        { "ZQ20261201005", "西岭矿业", "2,000,000.00", "2027-09-01" } };
    for (const auto& r : rows)
        list->AppendRow(
            { QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]) });
    list->SetRowHeight(26);
    list->SelectRow(2);
    return list;
}

CMyListCtrlEx* GroupList()
{
    auto* list = new CMyListCtrlEx;
    list->SetColorMode(CMyListCtrlEx::ColorCreatorRed);
    list->InsertColumn(0, QStringLiteral("序号"), Qt::AlignLeft, 40);
    list->InsertColumn(1, QStringLiteral("客户号"), Qt::AlignLeft, 80);
    list->InsertColumn(2, QStringLiteral("名称"), Qt::AlignLeft, 130);
    list->InsertColumn(3, QStringLiteral("操作"), Qt::AlignLeft, 130);
    // The rows carry three texts for four columns; the last column is left to the buttons added
    // below.
    list->AppendRow({ "1", "C10023", QStringLiteral("华东机电（创建者）") });
    list->AppendRow({ "2", "C10087", QStringLiteral("申江物流") });
    list->AppendRow({ "3", "C10145", QStringLiteral("北辰建材") });
    list->SetRowHeight(30);
    // The loop bound has to match the number of rows appended above. A button id is its base plus
    // the row, so the third row gets kOpenButtonBase + 2 and kDeleteButtonBase + 2, and the row
    // can be had back by subtracting the base.
    for (int row = 0; row < 3; ++row) {
        list->AddRowButton(CMyListCtrlEx::kOpenButtonBase + row, 3, QStringLiteral("查看"));
        list->AddRowButton(CMyListCtrlEx::kDeleteButtonBase + row, 3, QStringLiteral("删除"));
    }
    return list;
}

CListBoxEx* Contacts(const QString& avatarPath)
{
    auto* box = new CListBoxEx;
    box->AddBitmapImage(7011);
    box->AddBitmapImage(7012);
    box->AddBitmapImage(103);
    ListBoxExItem friends;
    friends.id = 1;
    friends.kind = 1;
    friends.name = QStringLiteral("我的好友");
    box->AddItem(friends);
    // Copied from the first group to keep kind = 1; id and name are then replaced.
    ListBoxExItem others = friends;
    others.id = 2;
    others.name = QStringLiteral("合作机构");
    box->AddItem(others);
    // Adds one contact. group has to be the id of one of the two groups above, 1 or 2, and kind
    // stays at its default, which sets a contact apart from a group. The captures by reference
    // hold because the lambda is used only inside this function.
    auto member = [&](int id, int group, const QString& name, const QString& second, const QString& suffix) {
        ListBoxExItem m;
        m.id = id;
        m.groupId = group;
        m.name = name;
        m.secondLine = second;
        m.nameSuffix = suffix;
        // A suffix turns the text red: contact 12 has one and gets red, while 11 and 21 stay
        // black.
        m.textColor = suffix.isEmpty() ? QColor(Qt::black) : QColor(Qt::red);
        // Contact 11 alone gets the picture; the others carry an empty path.
        m.picturePath = id == 11 ? avatarPath : QString();
        box->AddItem(m);
    };
    member(11, 1, QStringLiteral("王经理"), QStringLiteral("华东机电 · 财务部"), QString());
    member(12, 1, QStringLiteral("李会计"), QString(), QStringLiteral("  （未开户）"));
    member(21, 2, QStringLiteral("申江物流"), QStringLiteral("上海"), QString());
    // Called after the last contact is added, since the picture paths arrive with the items.
    box->LoadAvatars();
    ListBoxExItem g;
    // g is filled by FindItem and then read by ExpandGroup, so the two calls must stay in this
    // order.
    box->FindItem(QStringLiteral("1"), g);
    box->ExpandGroup(g, 0);
    box->setCurrentRow(1);
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before the first widget is created.
    QApplication app(argc, argv);
    // The QR and SVG libraries are in the build's program folder, not beside the gallery.
    SetProgramModuleExtraFolder(QStringLiteral(QV_TEST_LIBRARY_DIR));
    QString screenshot;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--screenshot"));
    // The check on at + 1 covers an option given last without a file name: the path stays empty
    // and the window simply stays open. With "gallery --screenshot out.png" the option is at 1, 2
    // < 3 holds and args.at(2) is the file.
    if (at >= 0 && at + 1 < args.size())
        screenshot = args.at(at + 1);

    // Has to precede the uses of Skin::Current() below, for the window's palette and for the group
    // box background.
    Skin::SetCurrentId(215);
    // Declared before the window and so destroyed after it: the picture files exist for as long as
    // the controls do, and the folder is removed when main returns.
    QTemporaryDir temp;
    // Sample pictures drawn here: an avatar and a photo for the cropper.
    QImage avatar(48, 48, QImage::Format_RGB32);
    avatar.fill(QColor(255, 205, 120));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&avatar);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(120, 80, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(24, 18), 9, 9);
        // The centre lies below the 48-pixel picture: the ellipse spans y 36 to 64, so just its
        // upper part shows, as shoulders under the head.
        p.drawEllipse(QPoint(24, 50), 18, 14);
    }
    const QString avatarPath = temp.filePath(QStringLiteral("avatar.png"));
    avatar.save(avatarPath);
    QImage photo(480, 320, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 0, 320);
        sky.setColorAt(0, QColor(120, 180, 230));
        sky.setColorAt(1, QColor(220, 240, 250));
        p.fillRect(photo.rect(), sky);
        p.setBrush(QColor(80, 140, 90));
        p.setPen(Qt::NoPen);
        // Centred below the bottom edge at 320, so that a hill remains: its top is at 360 - 140 =
        // 220, and that of the next one at 380 - 150 = 230.
        p.drawEllipse(QPoint(120, 360), 220, 140);
        p.drawEllipse(QPoint(380, 380), 200, 150);
        p.setBrush(QColor(255, 220, 90));
        p.drawEllipse(QPoint(380, 80), 36, 36);
    }
    const QString photoPath = temp.filePath(QStringLiteral("photo.png"));
    photo.save(photoPath);

    QWidget window;
    window.setWindowTitle(QStringLiteral("qvledger controls"));
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Skin::Current());
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    // Constructed on the window, the layout installs itself there, and widgets added to it become
    // the window's children.
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(6);

    grid->addWidget(Titled(QStringLiteral("CMyListCtrl"), ClaimList()), 0, 0, 1, 2);
    grid->addWidget(Titled(QStringLiteral("CMyListCtrlEx (mode 3, row buttons)"), GroupList()), 0, 2, 1, 2);

    auto* listBox = new CMyListBox;
    listBox->AddString(QStringLiteral("您的验证码为 482913，五分钟内有效。"));
    listBox->AddString(QStringLiteral(
        "转让成交通知：债权 ZQ20261201003 已由申江物流受让，成交金额 430,000.00 元，请于三个工作日内完成资金交割。"));
    // The embedded line break makes this one entry of two lines.
    listBox->AddString(QStringLiteral("系统维护\r\n本周六 22:00 至 24:00 暂停服务。"));
    listBox->SetCurSel(1);
    grid->addWidget(Titled(QStringLiteral("CMyListBox"), listBox), 1, 0);
    grid->addWidget(Titled(QStringLiteral("CListBoxEx"), Contacts(avatarPath)), 1, 1);

    auto* cropper = new CImgCtrlEx;
    // The photo is 480 x 320, larger than this control in both directions.
    cropper->setFixedSize(280, 280);
    cropper->SetPicturePath(photoPath);
    grid->addWidget(Titled(QStringLiteral("CImgCtrlEx + CRectTrackerEx"), cropper), 1, 2);

    auto* images = new QWidget;
    auto* imageRow = new QHBoxLayout(images);
    imageRow->setContentsMargins(0, 0, 0, 0);
    auto* picture = new CImgCtrl;
    picture->setFixedSize(64, 64);
    picture->SetImage(CImgCtrl::ModeFile, QString());
    auto* placeholder = new CImgCtrl;
    placeholder->setFixedSize(64, 64);
    placeholder->SetImage(CImgCtrl::ModeBitmap104, QString());
    auto* qr = new CImgCtrl;
    qr->setFixedSize(64, 64);
    // The generator is set through a static function, so it belongs to the class and not to one
    // control. It is in place before the ModeQr call below needs it, and it captures nothing that
    // could go out of scope.
    CImgCtrl::SetQrGenerator([](const QString& text) {
        // A stand-in pattern (the real codes come from the QR library).
        QImage img(21, 21, QImage::Format_RGB32);
        img.fill(Qt::white);
        const uint seed = qHash(text);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) {
                // Three corner squares of 7 x 7 cells: columns or rows 0 to 6 and 14 to 20. The
                // bottom right corner has none.
                const bool finder = (x < 7 && y < 7) || (x > 13 && y < 7) || (x < 7 && y > 13);
                // The remainder by 14 folds 14..20 onto 0..6, so one test draws all three squares:
                // a border at 0 and 6 and a 3 x 3 core at 2..4. Cell (16, 3) folds to (2, 3) and
                // is black; (15, 3) folds to (1, 3) and stays white.
                const bool ring = finder
                    && (x % 14 == 0 || x % 14 == 6 || y % 14 == 0 || y % 14 == 6
                        || ((x % 14 >= 2 && x % 14 <= 4) && (y % 14 >= 2 && y % 14 <= 4)));
                // Fills two of five remainders outside the corners, shifted by the text's hash.
                // With a seed divisible by 5, cell (8, 0) gives 56 % 5 = 1 and is black, while (9,
                // 0) gives 63 % 5 = 3 and stays white.
                const bool data = !finder && ((x * 7 + y * 13 + seed) % 5 < 2);
                if (ring || data)
                    img.setPixel(x, y, qRgb(0, 0, 0));
            }
        return img;
    });
    qr->SetImage(CImgCtrl::ModeQr, QStringLiteral("aHR0cHM6Ly9leGFtcGxlLmNvbQ=="));
    auto* captcha = new CImgCtrl;
    captcha->setFixedSize(100, 40);
    {
        // A captcha as the server sends it: picture bytes.
        QImage code(100, 40, QImage::Format_RGB32);
        code.fill(QColor(246, 242, 228));
        QPainter p(&code);
        QFont f = p.font();
        f.setPixelSize(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(40, 90, 150));
        p.drawText(code.rect(), Qt::AlignCenter, QStringLiteral("7G4K"));
        p.setPen(QColor(200, 120, 80));
        p.drawLine(5, 30, 95, 8);
        // The picture is saved inside this same block, so the painter must be ended by hand first.
        p.end();
        QByteArray bytes;
        // The buffer writes straight into bytes, which holds the encoded picture once save
        // returns.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        code.save(&buffer, "JPG");
        // The bytes go in before the mode is switched, because the ModeBytes call itself carries
        // no picture.
        captcha->SetPictureBytes(bytes);
        captcha->SetImage(CImgCtrl::ModeBytes, QString());
    }
    imageRow->addWidget(picture);
    imageRow->addWidget(placeholder);
    imageRow->addWidget(qr);
    imageRow->addWidget(captcha);
    // Takes up the spare width, so the pictures stay together on the left.
    imageRow->addStretch();
    grid->addWidget(Titled(QStringLiteral("CImgCtrl (file/103, 104, QR, picture bytes)"), images), 2, 0, 1, 2);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* publish = new CColorButton(QStringLiteral("发布"));
    publish->setFixedSize(80, 30);
    auto* disabled = new CColorButton(QStringLiteral("撤销"));
    disabled->setFixedSize(80, 30);
    disabled->setEnabled(false);
    auto* close = new CMyTraButton;
    close->LoadImages(420, 39, QStringLiteral("PNG"));
    close->setFixedSize(39, 26);
    auto* link = new CHyperLink2(QStringLiteral("查看收费标准"), QStringLiteral("https://help.example.com/fees"));
    buttonRow->addWidget(publish);
    buttonRow->addWidget(disabled);
    buttonRow->addWidget(close);
    buttonRow->addWidget(link);
    buttonRow->addStretch();
    grid->addWidget(Titled(QStringLiteral("CColorButton, CMyTraButton (420), CHyperLink2"), buttons), 2, 2, 1, 2);

    auto* group = new CMyGroupBox(QStringLiteral("扣款账户"));
    // The setters can be chained because they hand back the box itself.
    group->SetCaptionTextColor(Qt::red).SetBackgroundColor(Skin::Current()).SetFontBold(true);
    auto* groupLayout = new QVBoxLayout(group);
    // The top margin is twice the side margins, which leaves room for the caption.
    groupLayout->setContentsMargins(12, 24, 12, 10);
    auto* amount = new CXrNumericEdit;
    amount->SetWindowText(QStringLiteral("1234567.5"));
    groupLayout->addWidget(new QLabel(QStringLiteral("CXrNumericEdit:")));
    groupLayout->addWidget(amount);
    auto* combo = new CTTComboBox;
    combo->addItems({ QStringLiteral("制造业"), QStringLiteral("信息传输、软件和信息技术服务业"),
        QStringLiteral("金融业（不可选）") });
    // Counted from 0, this is the third entry, the one whose text says it cannot be chosen. The
    // entries have to be added first.
    combo->SetItemDisabled(2);
    groupLayout->addWidget(new QLabel(QStringLiteral("CTTComboBox:")));
    groupLayout->addWidget(combo);
    auto* filled = new CMyGroupBox(QStringLiteral("填充样式"));
    filled->SetBoxStyle(1).SetBackgroundColor(QColor(199, 227, 233), Qt::white).SetAlignment(1);
    // This box has no children to give it a height, so a minimum is set.
    filled->setMinimumHeight(50);
    groupLayout->addWidget(filled);
    // Goes into row 1 although row 2 is already filled; the coordinates decide the place, not the
    // order of the calls.
    grid->addWidget(Titled(QStringLiteral("CMyGroupBox"), group), 1, 3);

    auto* tree = new CMyTreeCtrl;
    QTreeWidgetItem* root = tree->InsertItem(QStringLiteral("我的好友"));
    tree->InsertItem(QStringLiteral("王经理"), root);
    tree->InsertItem(QStringLiteral("李会计"), root);
    QTreeWidgetItem* org = tree->InsertItem(QStringLiteral("合作机构"));
    tree->InsertItem(QStringLiteral("申江物流"), org);
    // Comes after the insertions, because expandAll acts on the items present at that moment.
    tree->expandAll();
    grid->addWidget(Titled(QStringLiteral("CMyTreeCtrl"), tree), 3, 0);

    auto* history = new CMyMsgRichEdit;
    history->AppendLine(QStringLiteral("王经理 2026-12-17 09:12"), QColor(0, 128, 64));
    history->AppendLine(QStringLiteral("合同已上传，请查收。"));
    history->AppendLine(QStringLiteral("我 2026-12-17 09:15"), QColor(0, 0, 238));
    history->AppendLine(QStringLiteral("收到，谢谢。"));
    grid->addWidget(Titled(QStringLiteral("CMyMsgRichEdit"), history), 3, 1);

    auto* sheet = new CTabSheet;
    const char* titles[] = { "现值计算", "收益计算", "到期计算" };
    // Pages get the ids 3001 to 3003 and a text numbered from 1. The bound must match the number
    // of titles.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QLabel(QStringLiteral("页面 %1：%2").arg(i + 1).arg(QString::fromUtf8(titles[i])));
        page->setAlignment(Qt::AlignCenter);
        page->setAutoFillBackground(true);
        sheet->AddPage(page, 3001 + i, QString::fromUtf8(titles[i]));
    }
    sheet->Show();
    sheet->setMinimumHeight(120);
    grid->addWidget(Titled(QStringLiteral("CTabSheet"), sheet), 3, 2, 1, 2);

    // Rows 0, 1 and 3 share the spare height 3 : 4 : 2. Row 2 gets no stretch and stays about as
    // high as its controls need.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 4);
    grid->setRowStretch(3, 2);
    window.resize(1400, 860);
    window.show();

    if (!screenshot.isEmpty()) {
        // The delay lets the event loop lay out and paint the window before the grab. The window
        // as context drops the timer should it be destroyed first, and the reference captures hold
        // because main is still inside exec.
        QTimer::singleShot(300, &window, [&] {
            const bool ok = window.grab().save(screenshot);
            // Becomes the return value of exec and so the program's exit code: 1 when the picture
            // could not be written.
            app.exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
