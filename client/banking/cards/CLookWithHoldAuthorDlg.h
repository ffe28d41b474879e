#pragma once
// "委托扣款授权书": the letter of authorisation the server sent, shown from memory in the
// offline viewer (no scripts, no remote loads, no context menu), its charset name and
// fill-in placeholders prepared as for every server text.
#include <QDialog>

class COfflineBrowser;

class CLookWithHoldAuthorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLookWithHoldAuthorDlg(const QString& html, QWidget* parent = nullptr);

    COfflineBrowser* Browser() const { return m_browser; }
    QString ShownHtml() const { return m_shown; }

private:
    COfflineBrowser* m_browser;
    QString m_shown;
};
