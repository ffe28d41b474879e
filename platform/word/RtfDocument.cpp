/*
 * Builds a document in memory as paragraphs of formatted runs and serializes it to RTF. Content
 * goes to the end of the last paragraph; the list starts with one and no method removes any, so
 * back() needs no check. A selection is just the last run plus a flag, and the public insertions
 * drop that run before adding their own content. Writing collects the fonts in a first pass over
 * the runs and emits the body in a second.
 */
#include "platform/word/RtfDocument.h"

#include <QBuffer>
#include <QSaveFile>
#include <cmath>
#include <map>

namespace {

// A point is 20 twips, so a 72-point margin gives 1440.
int Twips(double points)
{
    return static_cast<int>(std::lround(points * 20.0));
}

bool IsAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Escapes text for an RTF body: specials with a backslash, everything outside
// printable ASCII as \uN with a one-character fallback (\uc1) written as a hex
// escape: some readers take a bare '?' and the text after it for one word.
void AppendEscaped(QByteArray& out, const QString& text)
{
    // Works on UTF-16 units: U+FF0C is 65292, above the signed range, and is written as 65292 -
    // 65536 = -244.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            // The space ends the control word and is swallowed by the reader, so it does not show
            // in the text.
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            continue; // other control characters have no place in the text
        } else {
            // RTF takes a signed 16-bit value; surrogates are written one unit each.
            out += "\\u" + QByteArray::number(static_cast<int>(static_cast<std::int16_t>(u))) + "\\'3f";
        }
    }
}

} // namespace

void RtfDocument::SetMargins(double left, double top, double right, double bottom)
{
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
}

void RtfDocument::SetCharFormat(const CharFormat& f)
{
    format_ = f;
    // A pending selection is restyled in place; runs already typed keep their format.
    if (selectionPending_)
        paragraphs_.back().runs.back().format = f;
}

void RtfDocument::SetAlignment(Alignment a)
{
    paragraphs_.back().align = a;
}

// While the flag is set the selected run is the last one of the last paragraph, because each
// insertion comes through here first. That is what makes pop_back remove the right run.
void RtfDocument::ReplaceSelection()
{
    if (!selectionPending_)
        return;
    paragraphs_.back().runs.pop_back();
    selectionPending_ = false;
}

void RtfDocument::SetSelectionText(const QString& text)
{
    ReplaceSelection();
    Run r;
    r.format = format_;
    r.text = text;
    // Kept as a run of its own even when the format equals the previous one, so that it can be
    // removed whole.
    paragraphs_.back().runs.push_back(r);
    selectionPending_ = true;
}

void RtfDocument::AppendText(const QString& text)
{
    if (text.isEmpty())
        return;
    auto& runs = paragraphs_.back().runs;
    // Text of the same format joins the last run. A picture run is left alone, since ToRtf writes
    // either the picture or the text of a run and added text would be lost.
    if (!runs.empty() && runs.back().png.isEmpty() && runs.back().format == format_) {
        runs.back().text += text;
        return;
    }
    Run r;
    r.format = format_;
    r.text = text;
    runs.push_back(r);
}

void RtfDocument::TypeText(const QString& text)
{
    // Done even for empty text, which therefore deletes the selection.
    ReplaceSelection();
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // CR LF counts as one break: "a\r\nb" gives two paragraphs, while "a\n\nb" gives three,
        // the middle one empty.
        if (c == u'\r' || c == u'\n') {
            AppendText(piece);
            piece.clear();
            TypeParagraph();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            piece += c;
        }
    }
    AppendText(piece);
}

void RtfDocument::TypeParagraph()
{
    ReplaceSelection();
    Paragraph p;
    p.align = paragraphs_.back().align;
    paragraphs_.push_back(p);
}

bool RtfDocument::InsertPicture(const QImage& image)
{
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!image.save(&buf, "PNG"))
        return false;
    // Reached once the image is encoded, so a failed call leaves the selection in place.
    ReplaceSelection();
    Run r;
    r.format = format_;
    r.png = png;
    r.pixelWidth = image.width();
    r.pixelHeight = image.height();
    paragraphs_.back().runs.push_back(r);
    return true;
}

QString RtfDocument::PlainText() const
{
    QStringList lines;
    for (const auto& p : paragraphs_) {
        QString line;
        for (const auto& r : p.runs)
            line += r.text;
        // A paragraph that is empty or holds only a picture still gives a line.
        lines << line;
    }
    return lines.join(u'\n');
}

QByteArray RtfDocument::ToRtf() const
{
    // Font table: faces in order of first use, the default face first.
    std::map<QString, int> fontIndex;
    QStringList faces;
    auto indexOf = [&](const QString& face) {
        auto it = fontIndex.find(face);
        if (it != fontIndex.end())
            return it->second;
        // The index is the face's position in the list, which is also its \f number in the table
        // written below.
        const int i = static_cast<int>(faces.size());
        fontIndex.emplace(face, i);
        faces << face;
        return i;
    };
    // Registered first to get index 0, the font that \deff0 names.
    indexOf(CharFormat {}.face);
    for (const auto& p : paragraphs_)
        for (const auto& r : p.runs)
            indexOf(r.format.face);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < faces.size(); ++i) {
        // Chinese faces carry the GB2312 character set so that readers pick a CJK font.
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (IsAscii(faces[i]) ? "0" : "134") + ' ';
        AppendEscaped(out, faces[i]);
        out += ";}";
    }
    out += "}\n";
    // A4 paper, the page margins in twips.
    out += "\\paperw11906\\paperh16838\\margl" + QByteArray::number(Twips(margins_[0])) + "\\margt"
        + QByteArray::number(Twips(margins_[1])) + "\\margr" + QByteArray::number(Twips(margins_[2])) + "\\margb"
        + QByteArray::number(Twips(margins_[3])) + "\n";

    for (std::size_t pi = 0; pi < paragraphs_.size(); ++pi) {
        const Paragraph& p = paragraphs_[pi];
        static const char* const kAlign[] = { "\\ql", "\\qc", "\\qr", "\\qj" };
        // \pard resets the paragraph properties, so the previous alignment does not carry over.
        out += "\\pard";
        // The table is indexed by the Alignment values and must keep their order.
        out += kAlign[p.align];
        out += ' ';
        for (const Run& r : p.runs) {
            // Each run is a group of its own, so its format ends with the brace. \fs counts
            // half-points: size 10.5 becomes \fs21.
            out += "{\\plain\\f" + QByteArray::number(fontIndex[r.format.face]) + "\\fs"
                + QByteArray::number(static_cast<int>(std::lround(r.format.size * 2))) + (r.format.bold ? "\\b" : "")
                + ' ';
            if (!r.png.isEmpty()) {
                // Size goals in twips at 96 dpi: 15 twips a pixel.
                out += "{\\pict\\pngblip\\picw" + QByteArray::number(r.pixelWidth) + "\\pich"
                    + QByteArray::number(r.pixelHeight) + "\\picwgoal" + QByteArray::number(r.pixelWidth * 15)
                    + "\\pichgoal" + QByteArray::number(r.pixelHeight * 15) + '\n';
                // The picture data is written as hex digits, 128 to a line, which is 64 bytes of
                // PNG.
                const QByteArray hex = r.png.toHex();
                for (qsizetype i = 0; i < hex.size(); i += 128)
                    out += hex.mid(i, 128) + '\n';
                out += '}';
            } else {
                AppendEscaped(out, r.text);
            }
            out += '}';
        }
        // The last paragraph has no mark of its own, as in a Word document.
        out += pi + 1 < paragraphs_.size() ? "\\par\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool RtfDocument::Save(const QString& path, QString* error) const
{
    QSaveFile f(path);
    // QSaveFile collects the data in a temporary file and puts it in place at commit. If an
    // earlier step fails, commit is not reached and an existing file at the path stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(ToRtf()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
