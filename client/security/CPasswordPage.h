#pragma once
// One page of the password view: change the login password, change the transfer
// password, or set a first transfer password. The page checks its fields locally, one
// message at a time, sends the digests in a ModifyPassWordMsg request (13903, 13904 or
// 13905) and is emptied by the reply case once the server confirms the change.
// The three pages differ only in their texts, ids and request code; the named page
// classes (CDlgUpdateLoginPass, CDlgUpdateTradePass, CSetTradePwdDlg) pick their kind.
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QPushButton;

class CPasswordPage : public QWidget {
    Q_OBJECT
public:
    enum Kind { LoginChange, TradeChange, TradeSet };

    Kind PageKind() const { return kind_; }
    // The request code this page sends (13903, 13904, 13905).
    std::uint32_t RequestCode() const;
    // The tab label ("修改登录密码", "修改转让密码", "设置转让密码").
    QString Title() const;

    // "确定": checks in order, then sends; false when a check stopped it or the send failed.
    bool OnConfirm();
    // "清空": empties the password edits (the reply case calls it after success).
    void OnClear();
    // Focus on the first password edit (the old password, or the password to set).
    void FocusFirstEdit();

    QLineEdit* CustNoEdit() const { return custNo_; } // null on the set page
    QLineEdit* OldEdit() const { return old_; } // null on the set page
    QLineEdit* NewEdit() const { return new_; }
    QLineEdit* ConfirmEdit() const { return confirm_; }
    QPushButton* ConfirmButton() const { return ok_; }
    QPushButton* ClearButton() const { return clear_; }

protected:
    CPasswordPage(Kind kind, QWidget* parent);

private:
    bool Validate();
    bool Send();

    Kind kind_;
    QLineEdit* custNo_ = nullptr;
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
};
