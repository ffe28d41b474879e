#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

// A loopback stand-in for the update server (127.0.0.1, port 0). It reads the
// updater's request frames, records them, and answers from a script: the file
// set, the list replies, the chunk size, how replies are cut into fragments and
// written, and where the connection is dropped or the stream broken.
class FakeUpdateServer : public QObject {
    Q_OBJECT
public:
    enum class Order { Ascending, Descending, Shuffled };

    struct Script {
        QList<QPair<QString, QByteArray>> files; // served by name; listed in this order
        // The n-th list request gets listReplies[n] (the last one repeats);
        // none: the names of `files` joined by commas.
        QStringList listReplies;
        int chunkSize = 100000;
        int fragmentSize = 0; // > 0: replies longer than this travel in fragments of this size
        Order fragmentOrder = Order::Ascending;
        bool byteByByte = false; // every reply byte in its own write
        // Chunk requests are counted from 0 over the whole run.
        QSet<int> dropAtChunk; // close the connection instead of answering
        QSet<int> halfFrameThenDropAtChunk; // send half the reply, then close
        QSet<int> badLengthAtChunk; // answer with a length word over the limit
        QSet<int> silentAtChunk; // never answer
        // Replaces the chunk reply payload (file size + data) when it returns a value.
        std::function<std::optional<QByteArray>(const QString& name, qint64 offset)> chunkOverride;
        // Sent right after each accepted connection (e.g. a frame of an unknown type).
        QByteArray greeting;
    };

    struct Request {
        int connection = 0;
        QByteArray frame; // the whole frame, length word included
        uint32_t type = 0;
        QByteArray payload;
        QJsonObject json; // payload decoded from GBK and parsed
    };

    explicit FakeUpdateServer(Script script, QObject* parent = nullptr);
    ~FakeUpdateServer() override;

    bool Start(quint16 port = 0);
    quint16 Port() const;

    const QList<Request>& Requests() const { return m_requests; }
    int Connections() const { return m_connections; }
    int MalformedFrames() const { return m_malformed; }
    int ListRequests() const;
    // (file name, offset) of every chunk request, in arrival order.
    QList<QPair<QString, qint64>> ChunkRequests() const;
    QList<qint64> OffsetsFor(const QString& name) const;

    // The frames a reply of `type` with `message` travels in (fragments when
    // the script asks for them or the message is over 102,400 bytes).
    QList<QByteArray> ReplyFrames(uint32_t type, const QByteArray& message) const;

    static QByteArray ChunkPayload(int32_t fileSize, const QByteArray& data);
    static QByteArray ExpectedRequestFrame(uint32_t type, const QByteArray& payload);

private:
    void OnConnection();
    void OnReadyRead(QTcpSocket* socket);
    void HandleRequest(QTcpSocket* socket, const QByteArray& frame);
    void Send(QTcpSocket* socket, const QList<QByteArray>& frames);
    QByteArray FileData(const QString& name) const;

    Script m_script;
    QTcpServer* m_server = nullptr;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QTcpSocket*, int> m_connectionIds;
    QList<Request> m_requests;
    int m_connections = 0;
    int m_malformed = 0;
    int m_listCount = 0;
    int m_chunkCount = 0;
};
