#pragma once
// An RTF document built the way a Word selection is driven: text, paragraph marks
// and pictures are inserted at the end, each with the character format and the
// paragraph alignment in force. Written as RTF 1.x, which Word and LibreOffice open.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

class RtfDocument {
public:
    enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustify = 3 };

    struct CharFormat {
        QString face = QStringLiteral("宋体");
        double size = 10.5; // points
        bool bold = false;
        bool operator==(const CharFormat&) const = default;
    };

    // Page margins in points (Word's defaults until set).
    void SetMargins(double left, double top, double right, double bottom);
    double MarginLeft() const { return margins_[0]; }
    double MarginTop() const { return margins_[1]; }
    double MarginRight() const { return margins_[2]; }
    double MarginBottom() const { return margins_[3]; }

    // Format of what is inserted next; also applied to a pending selection.
    void SetCharFormat(const CharFormat& f);
    const CharFormat& CurrentFormat() const { return format_; }
    // Alignment of the current paragraph; a new paragraph takes it over.
    void SetAlignment(Alignment a);
    Alignment CurrentAlignment() const { return paragraphs_.back().align; }

    // Puts `text` in as a selected range: it stays in the document unless the next
    // insertion replaces it, as typing over a selection does.
    void SetSelectionText(const QString& text);
    // Inserts text; a CR, LF or CR LF ends the paragraph.
    void TypeText(const QString& text);
    void TypeParagraph();
    // Inserts the picture as PNG at its size at 96 dpi. False for a null image.
    bool InsertPicture(const QImage& image);

    std::size_t ParagraphCount() const { return paragraphs_.size(); }
    // Plain text of the document, paragraphs separated by '\n' (pictures left out).
    QString PlainText() const;

    QByteArray ToRtf() const;
    // Writes the RTF atomically; false (and `error` set) when the file cannot be written.
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    struct Run {
        CharFormat format;
        QString text; // empty for a picture
        QByteArray png; // non-empty for a picture
        int pixelWidth = 0;
        int pixelHeight = 0;
    };
    struct Paragraph {
        Alignment align = AlignLeft;
        std::vector<Run> runs;
    };

    void ReplaceSelection();
    void AppendText(const QString& text);

    double margins_[4] = { 90, 72, 90, 72 };
    CharFormat format_;
    std::vector<Paragraph> paragraphs_ { Paragraph {} };
    bool selectionPending_ = false; // the last run is the selected range
};
