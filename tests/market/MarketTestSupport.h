#pragma once
// Shared helpers of the market's widget tests: pumping the event loop, answering boxes,
// clicking, and saving a screenshot under the build's tests folder.
#include "app/MessageBox.h"
#include "support/EventPump.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace markettest {

using qvtest::Pump;
using qvtest::PumpUntil;

// Records the boxes shown while it lives (each answered with its first button).
struct Boxes {
    Boxes()
    {
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
    }
    ~Boxes() { MessageBoxHook::Clear(); }
    std::size_t count() const { return MessageBoxHook::Records().size(); }
    const MessageRecord& last() const { return MessageBoxHook::Records().back(); }
    bool has(const QString& text) const
    {
        for (const auto& r : MessageBoxHook::Records())
            if (r.text == text)
                return true;
        return false;
    }
};

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Grabs `w` into <build>/tests/<name>.png and returns the image.
inline QImage Screenshot(QWidget* w, const QString& name)
{
    w->show();
    Pump(80);
    const QImage shot = w->grab().toImage();
    const QString dir = qEnvironmentVariable("QV_TEST_BINARY_DIR", QDir::currentPath());
    const QString path = dir + (dir.endsWith(QLatin1String("/tests")) ? "" : "/tests") + "/" + name + ".png";
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    return shot;
}

} // namespace markettest
