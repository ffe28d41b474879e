/*
 * Runs one update as a state machine driven by replies, connection events and timers.
 * RequestFileList leads to OnFileList, which starts the first file; each file then goes through
 * BeginFile, OpenTempFile and a loop of RequestChunk and OnFileChunk until CompleteFile moves on
 * to the next file or to Install. The phase decides which replies and events still count, and at
 * most one chunk request is outstanding. While the gate is paused, steps passed to RunOrDefer wait
 * in a queue that Resume works off. EndRun closes the run, whether it installed or not.
 */
#include "FileProcess.h"

#include "CTcpManager.h"
#include "FileInstaller.h"
#include "FileNameRules.h"
#include "UpdEvent.h"
#include "UpdFrame.h"
#include "UpdateGate.h"
#include "UpdaterText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QStringDecoder>

#include <cerrno>
#include <unistd.h>

FileProcess::FileProcess(CTcpManager& tcp, FileInstaller& installer, UpdateGate& gate, const UpdaterOptions& options,
    QObject* window, QString systemId, QString ownName, QObject* parent)
    : QObject(parent)
    , m_tcp(tcp)
    , m_installer(installer)
    , m_gate(gate)
    , m_options(options)
    , m_window(window)
    , m_systemId(std::move(systemId))
    , m_ownName(std::move(ownName))
{
    m_listTimer.setSingleShot(true);
    m_listTimer.setInterval(m_options.listRetryMs);
    connect(&m_listTimer, &QTimer::timeout, this, [this] { RunOrDefer([this] { RequestFileList(); }); });
    connect(&m_tcp, &CTcpManager::Connected, this, [this] { RunOrDefer([this] { OnConnected(); }); });
    // A request that was out when the connection went is never answered.
    connect(&m_tcp, &CTcpManager::Disconnected, this, [this] { m_chunkInFlight = false; });
}

// A run stopped by a failed temporary file is not finished either, so its files are removed here.
// The installer is used, so it must outlive this object.
FileProcess::~FileProcess()
{
    if (!m_finished) {
        CloseTemp();
        m_installer.DeleteTempFiles(m_fileList);
    }
}

void FileProcess::Start()
{
    m_phase = Phase::WaitList;
    RequestFileList();
}

void FileProcess::RunOrDefer(std::function<void()> action)
{
    if (m_gate.IsPaused())
        m_deferred.push_back(std::move(action));
    else
        action();
}

void FileProcess::Resume()
{
    std::vector<std::function<void()>> pending;
    // The queue is emptied before it is worked off, because an action that meets a new pause is
    // appended to m_deferred again, which would upset a loop over that same vector.
    pending.swap(m_deferred);
    for (auto& action : pending)
        RunOrDefer(std::move(action));
    // Comes after the waiting steps, so that they run before any frame held back during the pause.
    m_tcp.ResumeReading();
}

void FileProcess::Post(int message, const QString& first, const QString& second, int flag)
{
    // postEvent takes ownership of the event and returns at once, which lets this thread report to
    // a window living on another. Without a window the report is dropped.
    if (m_window)
        QCoreApplication::postEvent(m_window, new UpdEvent(message, first, second, flag));
}

void FileProcess::ShowError(int number)
{
    Post(WM_UPD_STATUS, DownloadErrorText(number));
}

void FileProcess::OnConnected()
{
    if (m_phase == Phase::WaitList)
        RequestFileList();
}

// The temporary file stays open across a lost link, so with 8192 bytes written the next request
// asks from 8192. During the pause between files no descriptor is open and RequestChunk does
// nothing; OpenTempFile asks later.
void FileProcess::OnReconnect()
{
    RunOrDefer([this] {
        if (m_phase == Phase::Downloading)
            RequestChunk(); // resumes the current file at its offset
    });
}

void FileProcess::RequestFileList()
{
    // Start, the timer and each new connection all call this; the test makes the calls that come
    // too late harmless.
    if (m_phase != Phase::WaitList || !m_fileList.isEmpty())
        return;
    if (m_tcp.GetServerState() != 1)
        return; // asked again once connected
    bool ok = false;
    const QByteArray text = FileListRequestText(m_systemId, &ok);
    if (ok)
        m_tcp.SendFrame(UpdFrame::kFileListType, text, this);
    // No usable list by then: ask again.
    m_listTimer.start();
}

void FileProcess::OnRecv(const char* data, int length, uint32_t type)
{
    if (type == UpdFrame::kFileListType)
        OnFileList(data, length);
    else if (type == UpdFrame::kFileChunkType)
        OnFileChunk(data, length);
}

void FileProcess::OnFileList(const char* data, int length)
{
    if (m_phase != Phase::WaitList)
        return; // the list is taken once; a late second answer changes nothing
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(QByteArrayView(data, length));
    qDebug().noquote() << text;
    // Such a text is taken as an error answer and not as names. The phase stays WaitList, so the
    // list is asked for again by the timer or on the next connect.
    if (text.contains(QLatin1String("status"))) {
        ShowError(2);
        return;
    }
    const QStringList names = CutFileList(text);
    QString why;
    if (decoder.hasError())
        why = QStringLiteral("not UTF-8");
    else if (names.isEmpty())
        why = QStringLiteral("no file named");
    else
        IsSafeFileList(names, &why);
    // The result of IsSafeFileList is not needed, since each refusal fills in a reason.
    if (!why.isEmpty()) {
        // The whole list is refused; it is asked for again later.
        qDebug().noquote() << "file list refused:" << why;
        ShowError(3);
        return;
    }
    m_fileList = names;
    m_listTimer.stop();
    m_phase = Phase::Downloading;
    BeginFile(0);
}

void FileProcess::BeginFile(int index)
{
    m_index = index;
    const QString name = m_fileList.at(index);
    Post(WM_UPD_FILE, name);
    // The real size comes with the first chunk, so the display starts at 0 of 1.
    Post(WM_UPD_PROGRESS, QStringLiteral("0"), QStringLiteral("1"));
    // Bound to this object, so the pending step is dropped if the worker is destroyed during the
    // pause.
    QTimer::singleShot(m_options.filePauseMs, this, [this] { RunOrDefer([this] { OpenTempFile(); }); });
}

void FileProcess::OpenTempFile()
{
    m_currentName = m_fileList.at(m_index);
    m_written = 0;
    m_fileSize = 0;
    m_complete = false;
    m_fd = m_installer.CreateTempFile(m_currentName);
    if (m_fd < 0) {
        // The run stops here; the temporary files go when the program ends.
        m_success = false;
        // EndRun is not called on this path, so neither the done nor the relaunch message is
        // posted.
        m_phase = Phase::Stopped;
        ShowError(1);
        return;
    }
    RequestChunk();
}

void FileProcess::RequestChunk()
{
    if (m_phase != Phase::Downloading || m_fd < 0 || m_chunkInFlight)
        return;
    if (m_tcp.GetServerState() != 1)
        return; // asked again after the reconnect
    bool ok = false;
    const QByteArray text = FileChunkRequestText(m_systemId, m_currentName, m_written, &ok);
    // Marked only after a successful send. If the send fails and closes the link, the flag stays
    // false and the request can be repeated after the reconnect.
    if (ok && m_tcp.SendFrame(UpdFrame::kFileChunkType, text, this) == 0)
        m_chunkInFlight = true;
}

void FileProcess::OnFileChunk(const char* data, int length)
{
    m_chunkInFlight = false;
    // Between two files the descriptor is -1, so a late chunk cannot end up in the next file.
    if (m_phase != Phase::Downloading || m_fd < 0)
        return;
    if (length < 4) {
        FailChunk(); // no file size
        return;
    }
    // A reply is a 4-byte file size followed by data for the current offset.
    const auto size = static_cast<int32_t>(UpdFrame::ReadU32(data));
    const int count = length - 4;
    // A negative size, more bytes than the file has, or no progress at all on
    // an incomplete file cannot lead anywhere.
    if (size < 0 || m_written + count > size || (count == 0 && m_written < size)) {
        FailChunk();
        return;
    }
    m_fileSize = size;
    if (!WriteChunk(data + 4, count)) {
        FailChunk();
        return;
    }
    m_written += count;
    Post(WM_UPD_PROGRESS, QString::number(m_written), QString::number(m_fileSize));
    if (m_written != m_fileSize)
        RequestChunk();
    else
        CompleteFile();
}

// write may take only part of the data, so the loop goes on from where it stopped. An interrupted
// call is repeated; a result of 0 counts as failure, which avoids looping without progress.
bool FileProcess::WriteChunk(const char* data, int length)
{
    while (length > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<int>(n);
    }
    return true;
}

void FileProcess::CompleteFile()
{
    ::fsync(m_fd);
    // After fsync, which needs the open descriptor. It also sets m_fd to -1 before the next file
    // begins.
    CloseTemp();
    m_complete = true;
    // With three files, index 2 gives 3 < 3, which is false, so the install begins.
    if (m_index + 1 < m_fileList.size())
        BeginFile(m_index + 1);
    else
        Install();
}

void FileProcess::FailChunk()
{
    // Error (004) ends the run: nothing is installed, the temporary files go,
    // and the client is started again as it was.
    CloseTemp();
    m_success = false;
    ShowError(4);
    // Covers the whole list, since files completed earlier are still under their temporary names.
    m_installer.DeleteTempFiles(m_fileList);
    EndRun(false);
}

// Nothing is replaced until the whole list has been downloaded. The gate is asked first, and a
// refusal queues this same step for Resume.
void FileProcess::Install()
{
    if (!m_gate.TryBeginInstall()) {
        m_deferred.push_back([this] { Install(); }); // the exit question is open
        return;
    }
    m_phase = Phase::Installing;
    bool installed = false;
    // BackupFiles has already undone its own moves when it fails, so just the temporary files are
    // left to delete.
    if (!m_installer.BackupFiles(m_fileList)) {
        m_success = false;
        ShowError(5);
        m_installer.DeleteTempFiles(m_fileList);
    } else if (m_installer.RenameTempFiles(m_fileList, [this](const QString&) {
                   m_success = false;
                   ShowError(5);
               })) {
        const QString ownBackup = m_installer.RemoveBackups(m_fileList, m_ownName);
        if (!ownBackup.isEmpty())
            StartDeleteSelf(ownBackup);
        installed = true;
    } else {
        // One failed rename undoes the whole set, including files already moved into place, so old
        // and new files are not mixed.
        m_installer.RestoreFiles(m_fileList);
        m_installer.DeleteTempFiles(m_fileList);
    }
    EndRun(installed);
}

void FileProcess::StartDeleteSelf(const QString& backupPath)
{
    // The old image stays in use until this process ends; the new copy waits
    // for that and then deletes it.
    const QStringList arguments { QStringLiteral("DELETESELF"), QString::number(::getpid()), backupPath };
    // Called after the renames, so this path already holds the new program. The detached process
    // outlives this one and gets its process id and the backup path.
    if (!QProcess::startDetached(m_installer.PathOf(m_ownName), arguments, m_installer.Folder()))
        qDebug() << "new updater not started; backup kept:" << backupPath;
}

void FileProcess::EndRun(bool installed)
{
    m_phase = Phase::Finished;
    // Tells the destructor that no temporary files are left for it to handle.
    m_finished = true;
    m_gate.SetFinished();
    Post(WM_UPD_DONE, {}, {}, installed ? 1 : 0);
    // Posted after failed runs as well as successful ones, once the delay has passed.
    QTimer::singleShot(m_options.relaunchDelayMs, this, [this] { Post(WM_UPD_RELAUNCH); });
}

void FileProcess::CloseTemp()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

#include "moc_FileProcess.cpp"
