// Every view the client registers, made as the frame makes it: each control a user can
// click or type into carries a name a screen reader can read out.
#include "StartupWiring.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "support/AccessibleNames.h"
#include "support/EventPump.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace viewnamestest {

TEST(ViewNames, EveryControlOfEveryViewHasAName)
{
    QTemporaryDir data;
    AppPaths::SetOverride(data.path(), data.path());
    MessageBoxHook::Enable();
    auto app = std::make_unique<CclaimdeskApp>();
    InstallStartupHooks(*app);
    ClearViewClasses();
    app->Hooks().registerViews(*app);
    const QStringList views = ViewClassNames();
    EXPECT_GT(views.size(), 10);
    for (const QString& name : views) {
        const ViewClassInfo* info = FindViewClass(name);
        ASSERT_TRUE(info);
        QWidget host;
        host.resize(1100, 700);
        QWidget* view = info->create(&host);
        ASSERT_TRUE(view) << name.toStdString();
        view->resize(host.size());
        host.show();
        qvtest::Pump(20);
        const QStringList unnamed = qvtest::UnnamedControls(&host);
        EXPECT_TRUE(unnamed.isEmpty()) << name.toStdString() << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
    }
    ClearViewClasses();
    MessageBoxHook::Clear();
    MessageBoxHook::Enable(false);
}

} // namespace viewnamestest
