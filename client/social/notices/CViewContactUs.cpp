/*
 * Lays out contact labels and a link, and fills them from the reply held by the application
 * object. Both entry points end in Fill and differ only in the link: RefreshContactInfo, run on a
 * view query, takes the address from the kept reply, while FillContactInfo takes it from the
 * settings. Fill also recomputes the fonts, so a changed screen resolution is picked up at the
 * next fill.
 */
#include "social/notices/CViewContactUs.h"

#include "app/CclaimdeskApp.h"
#include "ui/CHyperLink2.h"
#include "platform/text/TextCodec.h"

#include <QGridLayout>
#include <QLabel>
#include <QSettings>

namespace {
const QColor kText(28, 67, 119);
const QColor kLink(0, 102, 204);

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kText);
    l->setPalette(pal);
    // Lets the user select a telephone number or address with the mouse and copy it.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

CViewContactUs::CViewContactUs(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CViewContactUs"));
    m_orgName = MakeLabel(this, QString(), "static1389");
    m_lblTel = MakeLabel(this, QStringLiteral("电话："), "static1393");
    m_tel = MakeLabel(this, QString(), "static1390");
    m_lblFax = MakeLabel(this, QStringLiteral("传真："), "static1108");
    m_fax = MakeLabel(this, QString(), "static1391");
    m_lblWeb = MakeLabel(this, QStringLiteral("Quorvel网："), "static1109");
    m_link = new CHyperLink2(this);
    m_link->setObjectName(QStringLiteral("link1200"));
    m_link->SetColours(kLink, kLink, palette().color(QPalette::Highlight));
    m_link->SetUnderline(CHyperLink2::UnderlineAlways);
    m_lblAddress = MakeLabel(this, QStringLiteral("地址："), "static1110");
    m_address = MakeLabel(this, QString(), "static1343");
    m_address->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(60, 50, 60, 40);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(22);
    grid->addWidget(m_orgName, 0, 0, 1, 2);
    grid->addWidget(m_lblTel, 1, 0);
    grid->addWidget(m_tel, 1, 1);
    grid->addWidget(m_lblFax, 2, 0);
    grid->addWidget(m_fax, 2, 1);
    grid->addWidget(m_lblWeb, 3, 0);
    grid->addWidget(m_link, 3, 1, Qt::AlignLeft);
    grid->addWidget(m_lblAddress, 4, 0, Qt::AlignTop);
    grid->addWidget(m_address, 4, 1);
    grid->setColumnStretch(1, 1);
    // Row 5 is empty and takes the spare height, which keeps the filled rows together at the top.
    grid->setRowStretch(5, 1);
}

void CViewContactUs::OnViewQuery(int)
{
    RefreshContactInfo();
}

QString CViewContactUs::PlatformWebSite()
{
    // The second argument is used only while the key is absent; a stored empty string would be
    // returned as it is.
    return QSettings().value(QStringLiteral("ContactUs/WebSite"), QStringLiteral("https://www.quorvel.com")).toString();
}

CViewContactUs::FontSizes CViewContactUs::FontSizesFor(double logicalDpiX)
{
    // At 96 dpi the factor is 1 and the sizes are 23, 9, 20 and 8. At 120 dpi it is 1.25, and
    // 28.75, 11.25, 25 and 10 are cut to 28, 11, 25 and 10.
    const double s = logicalDpiX / 96.0;
    return FontSizes { static_cast<int>(23 * s), static_cast<int>(9 * s), static_cast<int>(20 * s),
        static_cast<int>(8 * s) };
}

void CViewContactUs::FillContactInfo()
{
    Fill(PlatformWebSite());
}

void CViewContactUs::RefreshContactInfo()
{
    const CclaimdeskApp* app = theAppPtr();
    // Without an application object the link is emptied, whereas Fill leaves the label texts as
    // they were.
    Fill(app ? FromGbk(app->m_contactUs.website()) : QString());
}

void CViewContactUs::Fill(const QString& linkText)
{
    const CclaimdeskApp* app = theAppPtr();
    if (app) {
        m_orgName->setText(FromGbk(app->m_contactUs.orgname()));
        m_address->setText(FromGbk(app->m_contactUs.address()));
        m_tel->setText(FromGbk(app->m_contactUs.tel()));
    }
    m_link->SetLinkText(linkText);
    m_link->SetURL(linkText);

    m_sizes = FontSizesFor(logicalDpiX());
    QFont bold = font();
    // Three quarters of the height becomes the pixel size, in integer arithmetic: 23 gives 17, and
    // the normal height 20 gives 15. The lower bound of 1 is needed because Qt rejects a pixel
    // size of zero or less.
    bold.setPixelSize(std::max(1, m_sizes.boldHeight * 3 / 4));
    bold.setWeight(QFont::Bold);
    QFont normal = font();
    normal.setPixelSize(std::max(1, m_sizes.normalHeight * 3 / 4));
    m_orgName->setFont(bold);
    for (QLabel* l : { m_tel, m_address, m_fax, m_lblTel, m_lblWeb, m_lblAddress, m_lblFax })
        l->setFont(normal);
    // A copy, so the underline stays off the font shared by the labels.
    QFont linkFont = normal;
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
}

QString CViewContactUs::OrgName() const
{
    return m_orgName->text();
}
QString CViewContactUs::Tel() const
{
    return m_tel->text();
}
QString CViewContactUs::Address() const
{
    return m_address->text();
}
QString CViewContactUs::LinkText() const
{
    return m_link->text();
}

#include "moc_CViewContactUs.cpp"
