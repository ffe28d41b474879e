#pragma once
// "特约商户信息" (dialog 204): one merchant's details, read-only, with its introduction
// (QVSHOWDESC) shown from memory in the offline viewer: no scripts, no loads, nothing
// written to disk. It asks for the details (13033) when it starts; the merchant view
// hands it the answer while it is open.
#include <QDialog>

#include "Bean.pb.h"

class COfflineBrowser;
class QLineEdit;
class QPlainTextEdit;

class CMerchantDetailDlg : public QDialog {
    Q_OBJECT
public:
    CMerchantDetailDlg(const QString& merchantId, QWidget* parent = nullptr);

    // 13033 {ID = the id's integer value} when the id text is not empty.
    bool QueryDetail();
    void FillDetail(const com::quorvel::tc::common::buff::MerchantInfoBean& bean);

    QString MerchantId() const { return m_id; }
    QWidget* Field(int id) const;
    COfflineBrowser* Browser() const { return m_browser; }
    // The introduction as decoded from the reply.
    QString Introduction() const { return m_intro; }

private:
    QString m_id;
    QString m_intro;
    COfflineBrowser* m_browser; // 4561
};
