#pragma once

#include "SocketBase.h"
#include "UpdaterOptions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class CTcpManager;
class FileInstaller;
class UpdateGate;

// The download worker and the only reply handler: asks for the file list,
// downloads each file chunk by chunk into name + ".tmp", then installs them
// all with backups (or puts everything back), and reports to the progress
// window with the WM_UPD_* messages. Runs on the network thread, driven by
// replies, connection events and timers.
class FileProcess : public QObject, public SocketBase {
    Q_OBJECT
public:
    FileProcess(CTcpManager& tcp, FileInstaller& installer, UpdateGate& gate, const UpdaterOptions& options,
        QObject* window, QString systemId, QString ownName, QObject* parent = nullptr);
    // Before the run has finished (the user quit), the open temporary file is
    // closed and the temporary files of the list are deleted.
    ~FileProcess() override;

    // The worker's run: the list, then every file, then the install.
    void Start();

    void OnRecv(const char* data, int length, uint32_t type) override;
    void OnReconnect() override;

    // Goes on after the exit question was answered with "取消".
    void Resume();

    QStringList FileList() const { return m_fileList; }
    bool Finished() const { return m_finished; }
    bool Success() const { return m_success; }

private:
    enum class Phase { WaitList, Downloading, Installing, Finished, Stopped };

    void OnConnected();
    void RequestFileList();
    void OnFileList(const char* data, int length);
    void BeginFile(int index);
    void OpenTempFile();
    void RequestChunk();
    void OnFileChunk(const char* data, int length);
    bool WriteChunk(const char* data, int length);
    void CompleteFile();
    void FailChunk();
    void Install();
    void StartDeleteSelf(const QString& backupPath);
    void EndRun(bool installed);
    void CloseTemp();
    void ShowError(int number);
    void Post(int message, const QString& first = {}, const QString& second = {}, int flag = 0);
    void RunOrDefer(std::function<void()> action);

    CTcpManager& m_tcp;
    FileInstaller& m_installer;
    UpdateGate& m_gate;
    const UpdaterOptions m_options;
    QObject* m_window;
    const QString m_systemId;
    const QString m_ownName;

    Phase m_phase = Phase::WaitList;
    QStringList m_fileList;
    int m_index = -1;
    QString m_currentName;
    int m_fd = -1;
    int32_t m_fileSize = 0;
    int64_t m_written = 0;
    bool m_complete = false;
    bool m_success = true;
    bool m_finished = false;
    bool m_chunkInFlight = false;
    QTimer m_listTimer;
    std::vector<std::function<void()>> m_deferred;
};
