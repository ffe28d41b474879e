#pragma once
// Static text that opens a web address when clicked: link, visited and hover
// colours, hand cursor, the address as tooltip. Only http and https addresses are
// opened (through OpenUrl); every click is also reported by `clicked`, so the
// owner handles links without an address or with a non-web address itself.
#include <QColor>
#include <QLabel>

class CHyperLink2 : public QLabel {
    Q_OBJECT
public:
    enum Underline { UnderlineHover = -1, UnderlineNever = 0, UnderlineAlways = 1 };

    explicit CHyperLink2(QWidget* parent = nullptr);
    explicit CHyperLink2(const QString& text, const QString& url = QString(), QWidget* parent = nullptr);

    // The web address; when empty, the link's text is used.
    void SetURL(const QString& url);
    QString GetURL() const;
    void SetColours(const QColor& link, const QColor& visited, const QColor& hover);
    QColor GetLinkColour() const { return link_; }
    QColor GetVisitedColour() const { return visited_; }
    QColor GetHoverColour() const { return hoverColour_; }
    void SetVisited(bool visited);
    bool GetVisited() const { return visited_flag_; }
    void SetUnderline(int mode);
    int GetUnderline() const { return underline_; }
    // Resize to the text's extent when the text changes (on by default).
    void SetAutoSize(bool on);
    void SetLinkText(const QString& text);

    bool IsHover() const { return hover_; }
    // The colour the text is drawn in now.
    QColor CurrentColour() const;

    // The link font's description from the window font's: height raised to 24 when
    // below 24, width and weight 6 (Windows font description units).
    struct FontSpec {
        int height;
        int width;
        int weight;
    };
    static FontSpec LinkFontSpec(int height, int width, int weight);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyStyle();
    void FitToText();

    QString url_;
    QColor link_ { 0, 0, 238 };
    QColor visited_ { 85, 26, 139 };
    QColor hoverColour_ { 255, 0, 0 };
    bool hover_ = false;
    bool visited_flag_ = false;
    int underline_ = UnderlineHover;
    bool autoSize_ = true;
};
