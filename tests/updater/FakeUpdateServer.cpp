/*
 * Plays the update service on the local machine for tests, following a script that sets its files,
 * replies and faults. Incoming bytes are gathered per connection, cut into frames by their length
 * field, recorded and then answered with a list or a file chunk. Replies are split into fragments,
 * put in the scripted order and written out. Request counters run across all connections, so a
 * fault planned for the nth chunk request hits even after a reconnect. Tests read the record
 * afterwards to see what was asked.
 */
#include "FakeUpdateServer.h"

#include "platform/text/TextCodec.h"
#include "UpdFrame.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

using namespace UpdFrame;

FakeUpdateServer::FakeUpdateServer(Script script, QObject* parent)
    : QObject(parent)
    , m_script(std::move(script))
{
}

FakeUpdateServer::~FakeUpdateServer() = default;

// Listens on the loopback address only. Port 0 lets the system choose a free one, which Port()
// then reports.
bool FakeUpdateServer::Start(quint16 port)
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeUpdateServer::OnConnection);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeUpdateServer::Port() const
{
    return m_server ? m_server->serverPort() : 0;
}

int FakeUpdateServer::ListRequests() const
{
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(), [](const Request& r) { return r.type == kFileListType; }));
}

// Offsets arrive as text in the JSON, hence the detour over a string. Order of arrival is kept.
QList<QPair<QString, qint64>> FakeUpdateServer::ChunkRequests() const
{
    QList<QPair<QString, qint64>> out;
    for (const Request& r : m_requests) {
        if (r.type == kFileChunkType)
            out.append({ r.json.value(QLatin1String("FILENAME")).toString(),
                r.json.value(QLatin1String("FILEWRPTR")).toString().toLongLong() });
    }
    return out;
}

// Repeated offsets stay in the list, so a retried chunk shows up twice.
QList<qint64> FakeUpdateServer::OffsetsFor(const QString& name) const
{
    QList<qint64> out;
    for (const auto& [file, offset] : ChunkRequests()) {
        if (file == name)
            out.append(offset);
    }
    return out;
}

// Each chunk starts with the size of the whole file, not of the piece that follows.
QByteArray FakeUpdateServer::ChunkPayload(int32_t fileSize, const QByteArray& data)
{
    QByteArray payload;
    AppendU32(payload, static_cast<uint32_t>(fileSize));
    payload.append(data);
    return payload;
}

// The first word counts everything after itself: four more header words, 16 bytes, plus the
// payload. The 19 bytes of {"SYSTEMID":"1002"} give a length of 35 and a frame of 39 bytes.
QByteArray FakeUpdateServer::ExpectedRequestFrame(uint32_t type, const QByteArray& payload)
{
    QByteArray frame;
    AppendU32(frame, static_cast<uint32_t>(payload.size() + 16));
    AppendU32(frame, kMarker);
    AppendU32(frame, type);
    AppendU32(frame, 0);
    AppendU32(frame, static_cast<uint32_t>(payload.size()));
    return frame + payload;
}

// Cuts a message into pieces of at most 102400 bytes, or fewer if scripted. 250000 bytes give
// three frames with 102400, 102400 and 45200 bytes.
QList<QByteArray> FakeUpdateServer::ReplyFrames(uint32_t type, const QByteArray& message) const
{
    int piece = m_script.fragmentSize > 0 ? m_script.fragmentSize : 102400;
    piece = std::min(piece, 102400);
    QList<QByteArray> frames;
    // An empty message must still produce one frame; the rounded-up division alone would give
    // none.
    const bool whole = message.size() <= piece;
    const int count = whole ? 1 : static_cast<int>((message.size() + piece - 1) / piece);
    for (int i = 0; i < count; ++i) {
        const QByteArray data = whole ? message : message.mid(qsizetype(i) * piece, piece);
        QByteArray frame;
        AppendU32(frame, static_cast<uint32_t>(kReplyHeaderBytes + data.size()));
        AppendU32(frame, type);
        AppendU32(frame, 0);
        AppendU32(frame, 0);
        // Every frame carries the size of the whole message here and the size of its own piece at
        // the end of the header.
        AppendU32(frame, static_cast<uint32_t>(message.size()));
        AppendU16(frame, static_cast<uint16_t>(i));
        // The last piece is marked before any reordering, so the marked frame need not be the last
        // one sent.
        AppendU16(frame, i + 1 == count ? 1 : 0);
        AppendU32(frame, static_cast<uint32_t>(data.size()));
        frame.append(data);
        frames.append(frame);
    }
    if (m_script.fragmentOrder == Order::Descending) {
        std::reverse(frames.begin(), frames.end());
    } else if (m_script.fragmentOrder == Order::Shuffled) {
        // The fixed seed gives the same order on each run for the same number of frames, which
        // keeps failures repeatable.
        QRandomGenerator random(4711);
        for (qsizetype i = frames.size() - 1; i > 0; --i)
            frames.swapItemsAt(i, random.bounded(static_cast<int>(i + 1)));
    }
    return frames;
}

void FakeUpdateServer::OnConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connectionIds[socket] = ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // A greeting goes out before any request has come in, so the client meets data it did not
        // ask for.
        if (!m_script.greeting.isEmpty())
            Send(socket, { m_script.greeting });
    }
}

// TCP keeps no frame borders: one read may hold part of a frame or several. Complete frames are
// handled in turn, and a remainder waits in the buffer for the next read.
void FakeUpdateServer::OnReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    while (buffer.size() >= 4) {
        const uint32_t rest = ReadU32(buffer.constData());
        // Four header words must follow the length, so 16 is the least. After a wrong length the
        // next frame's start is unknown, so the connection is cut.
        if (rest < 16 || rest > 4096) {
            ++m_malformed;
            buffer.clear();
            socket->abort();
            return;
        }
        if (buffer.size() < qsizetype(4 + rest))
            return;
        const QByteArray frame = buffer.left(4 + rest);
        buffer.remove(0, 4 + rest);
        HandleRequest(socket, frame);
        // The answer may have closed the connection, and the disconnected handler removes the
        // buffer that `buffer` refers to. It must not be touched after that.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

QByteArray FakeUpdateServer::FileData(const QString& name) const
{
    for (const auto& [file, data] : m_script.files) {
        if (file == name)
            return data;
    }
    return {};
}

// Records the request before choosing an answer, so requests that are ignored or dropped appear in
// the record too. A header mismatch is only counted; the request is still processed.
void FakeUpdateServer::HandleRequest(QTcpSocket* socket, const QByteArray& frame)
{
    Request request;
    request.connection = m_connectionIds.value(socket);
    request.frame = frame;
    request.type = ReadU32(frame.constData() + 8);
    const uint32_t payloadLength = ReadU32(frame.constData() + 16);
    if (ReadU32(frame.constData() + 4) != kMarker || ReadU32(frame.constData() + 12) != 0
        || payloadLength + 20 != static_cast<uint32_t>(frame.size())) {
        ++m_malformed;
    }
    request.payload = frame.mid(20);
    // Requests come in GBK but Qt's JSON parser takes UTF-8. Bytes that are not valid GBK give an
    // empty object, so its fields read as empty text.
    const std::optional<std::string> text = GbkToUtf8Strict(request.payload.toStdString());
    request.json = QJsonDocument::fromJson(QByteArray::fromStdString(text.value_or(std::string()))).object();
    m_requests.append(request);

    if (request.type == kFileListType) {
        const int n = m_listCount++;
        QString reply;
        if (m_script.listReplies.isEmpty()) {
            QStringList names;
            for (const auto& file : m_script.files)
                names.append(file.first);
            reply = names.join(u',');
        } else {
            // The last scripted reply repeats: with two replies, the third request gets the second
            // one again.
            reply = m_script.listReplies.at(std::min<qsizetype>(n, m_script.listReplies.size() - 1));
        }
        Send(socket, ReplyFrames(kFileListType, reply.toUtf8()));
        return;
    }
    if (request.type != kFileChunkType)
        return;

    // Counted from 0 over all files and connections, faulty answers included, so a retry has the
    // next number. If one number is listed for several faults, the first check below wins.
    const int n = m_chunkCount++;
    const QString name = request.json.value(QLatin1String("FILENAME")).toString();
    const qint64 offset = request.json.value(QLatin1String("FILEWRPTR")).toString().toLongLong();
    if (m_script.silentAtChunk.contains(n))
        return;
    if (m_script.dropAtChunk.contains(n)) {
        socket->disconnectFromHost();
        return;
    }
    if (m_script.badLengthAtChunk.contains(n)) {
        QByteArray junk;
        // Announces 200000 bytes but sends only 64 after the length.
        AppendU32(junk, 200000);
        junk.append(QByteArray(64, 'x'));
        Send(socket, { junk });
        return;
    }
    QByteArray payload;
    std::optional<QByteArray> overridden;
    if (m_script.chunkOverride)
        overridden = m_script.chunkOverride(name, offset);
    // An override replaces the whole payload, including the leading file size.
    if (overridden) {
        payload = *overridden;
    } else {
        const QByteArray data = FileData(name);
        // For a file of 250 bytes and a chunk size of 100, offset 200 sends the size 250 and the
        // last 50 bytes. An unknown name sends size 0 and no data.
        payload = ChunkPayload(static_cast<int32_t>(data.size()), data.mid(offset, m_script.chunkSize));
    }
    QList<QByteArray> frames = ReplyFrames(kFileChunkType, payload);
    if (m_script.halfFrameThenDropAtChunk.contains(n)) {
        const QByteArray first = frames.first();
        Send(socket, { first.left(first.size() / 2) });
        // This closes only after pending bytes are written, so the half frame still goes out;
        // abort() would discard it.
        socket->disconnectFromHost();
        return;
    }
    Send(socket, frames);
}

void FakeUpdateServer::Send(QTcpSocket* socket, const QList<QByteArray>& frames)
{
    for (const QByteArray& frame : frames) {
        if (!m_script.byteByByte) {
            socket->write(frame);
            continue;
        }
        // Flushing after each byte lets the client's reads end anywhere, even inside a header.
        for (const char byte : frame) {
            socket->write(&byte, 1);
            socket->flush();
        }
    }
    socket->flush();
}

#include "moc_FakeUpdateServer.cpp"
