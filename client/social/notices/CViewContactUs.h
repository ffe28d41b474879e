#pragma once
// The contact page (page 2817): the platform operator's name, telephone, address and
// web-site link, from the contact reply the application keeps.
#include "app/CViewBase.h"

class CHyperLink2;
class QLabel;

class CViewContactUs : public CViewBase {
    Q_OBJECT
public:
    explicit CViewContactUs(QWidget* parent = nullptr);

    void OnViewQuery(int commandId) override;
    // After a new contact reply: the texts, and the platform's own web-site address.
    void FillContactInfo();
    // Before the reply: the texts and the web site of the reply kept so far.
    void RefreshContactInfo();

    // The platform's web-site address: a setting ("ContactUs/WebSite").
    static QString PlatformWebSite();

    QString OrgName() const;
    QString Tel() const;
    QString Address() const;
    QString LinkText() const;
    // Font heights and widths as made for the last fill (screen logical dpi / 96 = s:
    // bold 23s x 9s, normal 20s x 8s, truncated).
    struct FontSizes {
        int boldHeight, boldWidth, normalHeight, normalWidth;
    };
    static FontSizes FontSizesFor(double logicalDpiX);
    FontSizes LastFontSizes() const { return m_sizes; }

private:
    void Fill(const QString& linkText);

    QLabel* m_orgName = nullptr;
    QLabel* m_tel = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_fax = nullptr;
    CHyperLink2* m_link = nullptr;
    QLabel* m_lblTel = nullptr;
    QLabel* m_lblWeb = nullptr;
    QLabel* m_lblAddress = nullptr;
    QLabel* m_lblFax = nullptr;
    FontSizes m_sizes {};
};
