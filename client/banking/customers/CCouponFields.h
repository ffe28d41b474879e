#pragma once
// The coupon's own fields as the issue form and the details sheet show them: number,
// face value, minimum spend, quantity, usage description, validity and taking periods,
// template with its preview, and the red stars of the required ones. The issue form
// edits them; the details sheet shows them read-only.
#include <QWidget>

#include "banking/CouponRules.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CCouponFields : public QWidget {
    Q_OBJECT
public:
    // The coupon as the list keeps it (texts as the server sent them, decoded).
    struct Texts {
        QString couponNo, faceValue, minSpend, quantity, usage;
        QString useStart, useEnd, takeStart, takeEnd;
        QString bkColor;
    };

    // `minSpendId`: the minimum-spend edit's id (1645 in the form, 1647 in the sheet).
    CCouponFields(QWidget* parent, int minSpendId);

    QLineEdit* CouponNo() const { return m_no; } // 1334
    QLineEdit* FaceValue() const { return m_face; } // 1333
    QLineEdit* MinSpend() const { return m_minSpend; }
    QLineEdit* Quantity() const { return m_quantity; } // 1332
    QPlainTextEdit* Usage() const { return m_usage; } // 1465
    QDateEdit* UseStart() const { return m_dates[0]; } // 1468
    QDateEdit* UseEnd() const { return m_dates[1]; } // 1366
    QDateEdit* TakeStart() const { return m_dates[2]; } // 1469
    QDateEdit* TakeEnd() const { return m_dates[3]; } // 1367
    QComboBox* Template() const { return m_template; } // 1536
    QLabel* Preview() const { return m_preview; } // 1485
    QGridLayout* Grid() const { return m_grid; }

    // The stars beside minimum spend, face value, quantity, usage and template.
    void SetStarsVisible(bool visible);
    // Edits read-only, pickers and template disabled (the details sheet).
    void SetReadOnly();
    // The texts into the fields: each date only when it reads as a date (otherwise the
    // picker keeps its date), the template whose number is BKCOLOR's value, the preview.
    void Load(const Texts& texts);
    CouponRules::CouponForm Read() const;
    // Selected template 1..4; 0 when none is selected.
    int TemplateId() const;
    // The preview of the selected template; none selected leaves it as it is.
    void ShowPreview();

private:
    QLineEdit* m_no;
    QLineEdit* m_face;
    QLineEdit* m_minSpend;
    QLineEdit* m_quantity;
    QPlainTextEdit* m_usage;
    QDateEdit* m_dates[4];
    QComboBox* m_template;
    QLabel* m_preview;
    QList<QLabel*> m_stars;
    QGridLayout* m_grid;
};
