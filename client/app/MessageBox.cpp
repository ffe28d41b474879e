/*
 * Shows message boxes, or stands in for them while the hook is on. ShowWarning and AskYesNo go
 * through ShowMessage, which then records the box, tells the observer and returns an answer
 * without building a widget. The hook state is shared by the whole process.
 */
#include "app/MessageBox.h"

#include <deque>

namespace {
bool g_hook = false;
std::deque<int> g_answers;
std::vector<MessageRecord> g_records;
std::function<void(const MessageRecord&)> g_observer;

int FirstButton(QMessageBox::StandardButtons buttons)
{
    // Buttons are single bits, so shifting walks them from the lowest. For Yes|No this finds Yes
    // first, which makes an unqueued AskYesNo return true.
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
        if (buttons & b)
            return b;
    return QMessageBox::Ok;
}
} // namespace

int ShowMessage(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons)
{
    if (g_hook) {
        MessageRecord r { title, text, icon, buttons };
        g_records.push_back(r);
        // The observer runs before the queue is read, so it can still queue the answer for this
        // very box.
        if (g_observer)
            g_observer(r);
        if (!g_answers.empty()) {
            int a = g_answers.front();
            g_answers.pop_front();
            return a;
        }
        return FirstButton(buttons);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts often come from the server (RESMSG): shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void ShowWarning(QWidget* parent, const QString& text)
{
    ShowMessage(parent, text, QStringLiteral("提示"), QMessageBox::Warning);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return ShowMessage(parent, text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

namespace MessageBoxHook {
void Enable(bool on)
{
    g_hook = on;
}
bool Enabled()
{
    return g_hook;
}
void SetNextAnswer(int button)
{
    g_answers.push_back(button);
}
const std::vector<MessageRecord>& Records()
{
    return g_records;
}
void Clear()
{
    // The observer and the enabled state outlast a Clear.
    g_records.clear();
    g_answers.clear();
}
void SetObserver(std::function<void(const MessageRecord&)> f)
{
    g_observer = std::move(f);
}
} // namespace MessageBoxHook
