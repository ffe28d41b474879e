#pragma once
// The Word calls of the client, kept under their names. There is no Word on this
// platform: the "application" holds RTF documents in memory, the selection inserts
// at the end of the active document, and WordSaveAs writes it as RTF under the
// path given (Word and LibreOffice open it whatever the extension). UI thread only.
#include "platform/word/RtfDocument.h"
#include <QImage>
#include <QString>
#include <functional>

// Where the calls report failures (the client shows them in a message box).
// Without a sink the messages go to the Qt warning log.
using WordMessageSink = std::function<void(const QString& text)>;
void WordSetMessageSink(WordMessageSink sink);

// Starts the application object (the exporting caller's CreateDispatch). True when
// it exists afterwards; a second call keeps the running one.
bool WordCreateApplication();
bool WordApplicationExists();

// New document in the application's collection, which becomes the active document,
// and the selection in it. 1, or 0 after "创建DOCUMENTS 失败", "创建word失败" or
// "selection 获取失败".
int WordNewDocument();
// Saves the active document as RTF under `path` (any format code writes RTF).
// 1 when saved; 0 after "Document 对象没有建立 另存为失败" without a document, or
// after "文档保存失败！" when the file cannot be written.
int WordSaveAs(const QString& path, int fileFormat);
// The selection's text becomes "a" (typed over by the next insertion) and takes the
// font; what is typed next keeps it. Without a selection: "Select 为空,字体设置失败!".
void WordSetFont(const QString& face, float size, int bold);
// Centres the selection's paragraph (and the paragraphs typed after it).
void WordCenterParagraph();
// All four page margins of the active document become 45 points.
void WordSetMargins();
// Closes the application without saving and releases every object. Without an
// application: "获取Word 对象失败,关闭操作失败".
void WordQuit();

// The selection calls the exporting caller makes itself. False without a selection.
bool WordTypeText(const QString& text);
bool WordTypeParagraph();
// Pastes a picture at the selection (the caller's clipboard paste of a bitmap).
bool WordPastePicture(const QImage& image);
// Paragraph alignment of the selection (RtfDocument::Alignment values).
bool WordSetParagraphAlignment(int alignment);

// The active document, or null: for reading back what was built.
const RtfDocument* WordActiveDocument();
