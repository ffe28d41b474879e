#pragma once
// The HTML pane of the viewers: shows server HTML from memory with no scripts, no
// remote or local file loads (only data: images), no link following and no context
// menu.
#include <QTextBrowser>

class COfflineBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit COfflineBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};
