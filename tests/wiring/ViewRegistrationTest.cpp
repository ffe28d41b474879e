// The client registers every view class and every area once: a second registration is
// refused (logged, the first stays; fatal in tests), as a second dispatcher case is.
#include "StartupWiring.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace viewregistrationtest {

TEST(ViewRegistration, TheStartUpRegistersEveryViewAndAreaOnce)
{
    QTemporaryDir data;
    AppPaths::SetOverride(data.path(), data.path());
    auto app = std::make_unique<CclaimdeskApp>();
    InstallStartupHooks(*app);
    ClearViewClasses();
    const auto before = DuplicateViewRegistrations();
    app->Hooks().registerViews(*app);
    EXPECT_EQ(DuplicateViewRegistrations(), before);
    // A view of each area, to show the wiring reached each of them.
    for (const char* view : { "CViewNoticeInfomation", "CViewPassManager", "ViewCrdRecord", "CInvestmentFormView",
             "CMyBankCardFormView", "CqvMyFriendView" })
        EXPECT_TRUE(FindViewClass(QString::fromLatin1(view))) << view;
    ClearViewClasses();
    app.reset();
    AppPaths::SetOverride(QString());
}

TEST(ViewRegistration, ASecondRegistrationIsRefusedAndTheFirstStays)
{
    ClearViewClasses();
    const ViewFactory first = [](QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("first"), parent); };
    const ViewFactory second = [](QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("second"), parent); };
    RegisterViewClass(&QLabel::staticMetaObject, first);
    EXPECT_TRUE(RegisterArea(QStringLiteral("probe")));
    if (qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_VIEW") == 1) {
        EXPECT_DEATH(RegisterViewClass(&QLabel::staticMetaObject, second), "already registered");
        EXPECT_DEATH(RegisterArea(QStringLiteral("probe")), "already registered");
    } else {
        const auto before = DuplicateViewRegistrations();
        RegisterViewClass(&QLabel::staticMetaObject, second);
        EXPECT_FALSE(RegisterArea(QStringLiteral("probe")));
        EXPECT_EQ(DuplicateViewRegistrations(), before + 2);
    }
    const ViewClassInfo* info = FindViewClass(QStringLiteral("QLabel"));
    ASSERT_TRUE(info);
    std::unique_ptr<QWidget> view(info->create(nullptr));
    EXPECT_EQ(static_cast<QLabel*>(view.get())->text(), QStringLiteral("first"));
    // Cleared registrations may be made again (each test's start-up makes its own).
    ClearViewClasses();
    EXPECT_TRUE(RegisterArea(QStringLiteral("probe")));
    ClearViewClasses();
}

} // namespace viewregistrationtest
