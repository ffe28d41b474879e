#pragma once
// The main frame's status bar: four panes (customer and login time, the notice
// ticker, a spacer, the network state) and the scrolling notice ticker over the
// notices pane. A click on a ticker title opens that notice.
#include "frame/CScrollLink.h"

#include <QColor>
#include <QPixmap>
#include <QStatusBar>
#include <functional>
#include <memory>
#include <vector>

#include "NoticeInfo.pb.h"

class QLabel;

class CMyStatusBar : public QStatusBar {
    Q_OBJECT
public:
    using NoticeReply = com::quorvel::tc::common::buff::NoticeInfoBean::Response;

    // Pane ids, in order.
    static constexpr int ID_PANE_USER = 61204;
    static constexpr int ID_PANE_NEWS = 61207;
    static constexpr int ID_PANE_SPACER = 61206;
    static constexpr int ID_PANE_NETSTATE = 61205;

    explicit CMyStatusBar(QWidget* parent = nullptr);
    ~CMyStatusBar() override;

    void SetPaneText(int id, const QString& text);
    QString PaneText(int id) const;
    void SetPaneTextColor(int id, const QColor& colour);
    QColor PaneTextColor(int id) const;
    void SetPaneIcon(int id, const QPixmap& icon);
    int PaneIconId(int id) const;
    void SetPaneIconId(int id, int iconId);
    void SetPaneWidth(int id, int width);
    int PaneWidth(int id) const;
    QRect PaneRect(int id) const;
    // Sets the four pane widths for a screen this wide (creation: 510, 600, 90, w-1200;
    // after a display change: 450, 600, 90, w-1140).
    void SetPaneWidthsForScreen(int screenWidth, bool afterDisplayChange);

    // Rebuilds the ticker from the notice poll's reply: rolling notices only, keyed by
    // their full id. Returns whether the ticker runs.
    bool LoadNotices(const NoticeReply& reply);
    const NoticeReply& Notices() const { return m_notices; }
    CScrollLink& Ticker() { return *m_wndTicker; }

    // Opens the notice whose key is `key` (a ticker click); nothing when none matches.
    void OpenNotice(const QString& key);
    // The key of a notice id as the ticker carries it.
    static QString NoticeKey(std::uint64_t id);

    // Who shows a notice (title, HTML content): the notices area installs its dialog.
    using NoticeOpener = std::function<void(const QString& title, const QString& content)>;
    static void SetNoticeOpener(NoticeOpener opener);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Pane {
        int id;
        int width;
        QLabel* label;
        int iconId = -1;
    };
    Pane* Find(int id);
    const Pane* Find(int id) const;
    void LayoutPanes();

    CScrollLink* m_wndTicker = nullptr;
    NoticeReply m_notices;
    std::vector<Pane> m_panes;
};
