#pragma once
// Group box with a rounded frame and a settable caption, colours and font. Every
// setter repaints the box and returns it, so calls can be chained:
//   box->SetCaptionTextColor(Qt::red).SetBackgroundColor(Skin::Current()).SetFontBold(true);
#include <QColor>
#include <QFont>
#include <QGroupBox>

class CMyGroupBox : public QGroupBox {
    Q_OBJECT
public:
    enum Align { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    explicit CMyGroupBox(QWidget* parent = nullptr);
    explicit CMyGroupBox(const QString& title, QWidget* parent = nullptr);

    CMyGroupBox& SetBorderColor(const QColor& color);
    CMyGroupBox& SetCaptionTextColor(const QColor& color);
    CMyGroupBox& SetBackgroundColor(const QColor& caption, const QColor& body);
    CMyGroupBox& SetBackgroundColor(const QColor& color);
    // 0: a frame line with the caption in it; anything else: a filled box with a caption band.
    CMyGroupBox& SetBoxStyle(int style);
    // Caption = one blank + text + one blank.
    CMyGroupBox& SetCaption(const QString& text);
    CMyGroupBox& SetFontBold(bool bold);
    // The face name (at most 31 characters); the character set is kept for the
    // callers' sake: Qt chooses the script from the text.
    CMyGroupBox& SetFontName(const QString& face, int charset = 0);
    CMyGroupBox& SetFontUnderline(bool underline);
    CMyGroupBox& SetFontItalic(bool italic);
    CMyGroupBox& SetFontSize(int points);
    CMyGroupBox& SetCaptionFont(const QFont& font);
    // 1 centre, 2 right, anything else left.
    CMyGroupBox& SetAlignment(int align);

    QString GetCaption() const { return caption_; }
    QColor GetBorderColor() const { return border_; }
    QColor GetCaptionTextColor() const { return captionText_; }
    QColor GetCaptionBackground() const { return captionBg_; }
    QColor GetBodyBackground() const { return bodyBg_; }
    int GetBoxStyle() const { return style_; }
    int GetCaptionAlignment() const { return align_; }
    QFont GetCaptionFont() const { return captionFont_; }
    // Where the caption is drawn (client coordinates).
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMyGroupBox& Refresh();
    QString EffectiveCaption() const;

    QString caption_;
    QColor border_ { 148, 175, 209 };
    QColor captionBg_;
    QColor bodyBg_;
    QColor captionText_;
    int style_ = 0;
    int align_ = AlignLeft;
    QFont captionFont_;
};
