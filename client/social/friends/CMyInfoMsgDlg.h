#pragma once
// "消息记录": the messages exchanged with the selected friend (kind 1), group member
// (kind 2) or group (kind 3), ten to a page (13934), with "刷新". Message texts pass
// through MessageContentConverter.
#include <QString>

#include "MessageInfo.pb.h"
#include "ui/CPagedListView.h"

class QPushButton;

class CMyInfoMsgDlg : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::SessionMsgInfoMsg_Response;

    explicit CMyInfoMsgDlg(QWidget* parent = nullptr);

    // Keeps the source for the next query; nothing is sent.
    void SetSource(long long custId, const QString& displayName, int kind, const QString& second, long long groupId);
    void QueryMessages();
    void QueryPage() override { QueryMessages(); }
    void FillList(const Reply& reply);
    // Page 0, then the query; without a source the rows are deleted instead.
    void OnRefresh();

    QPushButton* RefreshButton() const { return m_btnRefresh; }
    int Kind() const { return m_nKind; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QPushButton* m_btnRefresh = nullptr;
    long long m_custId = 0;
    QString m_displayName;
    int m_nKind = 0;
    QString m_second;
    long long m_groupId = 0;
};
