#pragma once

#include <atomic>

// The one state the progress window and the download worker share: whether
// the worker may go on, is held while the exit question is open, is moving
// files (when quitting is not offered), or has finished.
class UpdateGate {
public:
    enum State { Running, Paused, Installing, Finished };

    // Window: holds the worker for the exit question; false while files are
    // being moved or after the run finished.
    bool TryPause() { return Exchange(Running, Paused); }
    void Resume() { Exchange(Paused, Running); }

    // Worker: false while paused (the install then waits for the resume).
    bool TryBeginInstall() { return Exchange(Running, Installing); }
    void SetFinished() { m_state.store(Finished); }

    State Get() const { return static_cast<State>(m_state.load()); }
    bool IsPaused() const { return Get() == Paused; }

private:
    bool Exchange(State from, State to)
    {
        int expected = from;
        return m_state.compare_exchange_strong(expected, to);
    }

    std::atomic<int> m_state { Running };
};
