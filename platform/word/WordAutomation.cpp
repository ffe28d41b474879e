/*
 * Keeps one process-wide document state and maps the Word-style calls onto RtfDocument. The
 * expected order is creating the application, adding a document, then setting fonts and inserting
 * content, and finally saving and quitting. The selection and the active document are the same
 * RtfDocument, owned by the application's list. A call made too early finds a null pointer and
 * returns without touching a document, in some cases after reporting a message.
 */
#include "platform/word/WordAutomation.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace {

// The application object: its document collection and the active document. The
// drivers below mirror the objects the calls hold between them; each is empty
// until the call that fetches it.
struct WordApp {
    // Held by pointer so that the addresses kept in active and in Drivers stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<RtfDocument>> documents;
    RtfDocument* active = nullptr;
};

// Only application owns anything; the raw pointers lead into it and must be cleared together with
// it.
struct Drivers {
    std::unique_ptr<WordApp> application; // WordApplication
    WordApp* documents = nullptr; // WordDocuments: the collection lives in the application
    RtfDocument* document = nullptr; // WordDocument
    RtfDocument* selection = nullptr; // WordSelection: inserts at the end of its document
    bool font = false; // WordFont: fetched from the selection by WordSetFont
};

Drivers& D()
{
    static Drivers d;
    return d;
}

WordMessageSink& Sink()
{
    static WordMessageSink s;
    return s;
}

void Report(const QString& text)
{
    // An empty std::function tests false, which selects the log.
    if (Sink())
        Sink()(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

} // namespace

void WordSetMessageSink(WordMessageSink sink)
{
    Sink() = std::move(sink);
}

bool WordCreateApplication()
{
    if (!D().application)
        D().application = std::make_unique<WordApp>();
    return true;
}

bool WordApplicationExists()
{
    return D().application != nullptr;
}

int WordNewDocument()
{
    Drivers& d = D();
    // Without an application this is null, and the first failure below is reported.
    d.documents = d.application ? d.application.get() : nullptr;
    if (!d.documents) {
        Report(QStringLiteral("创建DOCUMENTS 失败"));
        return 0;
    }
    // Earlier documents stay in the list, but typing and saving now go to the new one.
    d.documents->documents.push_back(std::make_unique<RtfDocument>());
    d.document = d.documents->documents.back().get();
    if (!d.document) {
        Report(QStringLiteral("创建word失败"));
        return 0;
    }
    d.documents->active = d.document;
    d.selection = d.application->active;
    if (!d.selection) {
        Report(QStringLiteral("selection 获取失败"));
        return 0;
    }
    return 1;
}

int WordSaveAs(const QString& path, int fileFormat)
{
    Q_UNUSED(fileFormat);
    Drivers& d = D();
    // Fetched again from the application, so the active document is the one saved.
    d.document = d.application ? d.application->active : nullptr;
    if (!d.document) {
        Report(QStringLiteral("Document 对象没有建立 另存为失败"));
        return 0;
    }
    QString error;
    if (!d.document->Save(path, &error)) {
        // Word reports a failed save itself; without it the caller must not take
        // the export for done.
        Report(QStringLiteral("文档保存失败！"));
        return 0;
    }
    return 1;
}

void WordSetFont(const QString& face, float size, int bold)
{
    Drivers& d = D();
    if (!d.selection) {
        Report(QStringLiteral("Select 为空,字体设置失败!"));
        return;
    }
    // The placeholder goes in before the format is set: as a pending selection it takes the new
    // font too, and the next insertion removes it. Two calls in a row still leave a single "a".
    d.selection->SetSelectionText(QStringLiteral("a"));
    d.font = true;
    RtfDocument::CharFormat f = d.selection->CurrentFormat();
    f.size = size;
    f.face = face;
    f.bold = bold != 0;
    d.selection->SetCharFormat(f);
}

void WordCenterParagraph()
{
    WordSetParagraphAlignment(RtfDocument::AlignCenter);
}

bool WordSetParagraphAlignment(int alignment)
{
    Drivers& d = D();
    // The range is checked before the cast because ToRtf uses the value as an array index.
    if (!d.selection || alignment < RtfDocument::AlignLeft || alignment > RtfDocument::AlignJustify)
        return false;
    d.selection->SetAlignment(static_cast<RtfDocument::Alignment>(alignment));
    return true;
}

void WordSetMargins()
{
    Drivers& d = D();
    // Without an application or a document the call does nothing and reports nothing.
    d.document = d.application ? d.application->active : nullptr;
    if (d.document)
        d.document->SetMargins(45, 45, 45, 45);
}

void WordQuit()
{
    Drivers& d = D();
    if (!d.application) {
        Report(QStringLiteral("获取Word 对象失败,关闭操作失败"));
        return;
    }
    // Replacing the whole struct frees the documents and clears the pointers into them in one
    // step; unsaved content is lost. The message sink is stored apart and survives.
    d = Drivers {};
}

bool WordTypeText(const QString& text)
{
    if (!D().selection)
        return false;
    D().selection->TypeText(text);
    return true;
}

bool WordTypeParagraph()
{
    if (!D().selection)
        return false;
    D().selection->TypeParagraph();
    return true;
}

bool WordPastePicture(const QImage& image)
{
    // False stands for a missing selection as well as for a picture that could not be inserted.
    return D().selection && D().selection->InsertPicture(image);
}

// The pointer is valid until WordQuit; it is null until a document has been added.
const RtfDocument* WordActiveDocument()
{
    return D().application ? D().application->active : nullptr;
}
