#pragma once
// Answers and records the message boxes shown while it lives (through the MessageBox test
// hook); the records are cleared when it starts and when it ends.
#include "app/MessageBox.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

namespace qvtest {

class BoxRecorder {
public:
    BoxRecorder()
    {
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
    }
    ~BoxRecorder()
    {
        MessageBoxHook::SetObserver(nullptr);
        MessageBoxHook::Clear();
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<MessageRecord>& records() const { return MessageBoxHook::Records(); }
    std::size_t count() const { return records().size(); }
    bool has(const QString& text) const
    {
        for (const auto& r : records())
            if (r.text == text)
                return true;
        return false;
    }
    // The last box (there must be one).
    const MessageRecord& last() const { return records().back(); }
    // The last box's text, empty when none was shown (read from the hook's records: tests
    // that enable the hook themselves use these too).
    static QString lastText()
    {
        const auto& records = MessageBoxHook::Records();
        return records.empty() ? QString() : records.back().text;
    }
    // The texts of the boxes shown so far, in order.
    static QStringList texts()
    {
        QStringList out;
        for (const auto& r : MessageBoxHook::Records())
            out << r.text;
        return out;
    }
};

} // namespace qvtest
