#pragma once
// The group dialogs that send one request and wait for the server's answer (create or
// edit a group, change a show name, add members). NotifyClusterResult reports that
// answer to the waiting dialog: a refusal shows RESMSG ("提示", exclamation) owned by the
// dialog, which stays open with what was typed; success posts WM_APP_REPLY_TEXT (0, 0),
// on which the dialog shows its own success text (information) and closes as by Cancel.
#include <QDialog>
#include <QString>

namespace com::quorvel::tc::common::buff {
class ResponseBean;
}

// The result of 13052, 13056, 13057 and 13058 for `window` (null: the box has no owner
// and nothing is posted). Windows that are not a CClusterResultDlg ignore the success.
void NotifyClusterResult(QWidget* window, const com::quorvel::tc::common::buff::ResponseBean& result);

class CClusterResultDlg : public QDialog {
    Q_OBJECT
public:
    explicit CClusterResultDlg(QWidget* parent = nullptr);

    // The text shown when the server accepted the request.
    virtual QString SuccessText() const = 0;

protected:
    bool event(QEvent* e) override;
};
