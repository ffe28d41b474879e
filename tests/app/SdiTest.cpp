/*
 * Checks how the frame creates, finds and switches views through the document templates held by
 * the application object. The fixture registers view classes, adds templates that name those
 * classes by string, then builds a frame; OnCreateClient() has to run before the tests switch
 * views. A switch creates a missing view, puts it or its splitter on top of the client stack and
 * makes it active. Lookups go by meta-object and follow the order in which templates were added.
 */
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "app/CSDIApp.h"
#include "app/CSDIFrame.h"
#include "app/CViewBase.h"
#include "app/ViewRegistry.h"

// Q_OBJECT gives each test view its own meta-object; lookups by class and qobject_cast could not
// tell the views apart without it.
class TestDefaultView : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
};
class TestViewA : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
    // Counts activations and ignores deactivations, so leaving the view doesn't change the number.
    void OnActivateView(bool active) override { activations += active ? 1 : 0; }
    int activations = 0;
};
// Is also a TestViewA, so a lookup for the base class can match it.
class TestViewDerivedA : public TestViewA {
    Q_OBJECT
public:
    using TestViewA::TestViewA;
};
class TestViewB : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
};
class TestUpper : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
};
class TestLower : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
};
class TestNeverShown : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
};

namespace {
struct Sdi : ::testing::Test {
    void SetUp() override
    {
        // The class registry is shared by the whole process, so it is emptied before and after
        // each test.
        ClearViewClasses();
        RegisterView<TestDefaultView>();
        RegisterView<TestViewA>();
        RegisterView<TestViewDerivedA>();
        RegisterView<TestViewB>();
        RegisterView<TestUpper>();
        RegisterView<TestLower>();
        RegisterView<TestNeverShown>();
        app.AddDocTemplate(128, QStringLiteral("TestDefaultView"));
        // The derived class comes before its base under the same id. The base class lookup test
        // relies on this order.
        app.AddDocTemplate(2817, QStringLiteral("TestViewDerivedA"));
        app.AddDocTemplate(2817, QStringLiteral("TestViewA"));
        app.AddDocTemplate(2820, QStringLiteral("TestViewB"));
        // The last two arguments are the splitter group and the pane within it: 0 on top, 1 below.
        app.AddDocTemplate(2880, QStringLiteral("TestUpper"), 7, 0);
        app.AddDocTemplate(2883, QStringLiteral("TestLower"), 7, 1);
        app.AddDocTemplate(2890, QStringLiteral("TestNeverShown"));
        // This class is never registered, so its template exists but no view can be made from it.
        app.AddDocTemplate(2891, QStringLiteral("NotBuiltYetView"));
        frame = std::make_unique<CSDIFrame>(&app);
    }
    void TearDown() override
    {
        // The frame was given a pointer to app, so it goes first while app is still alive.
        frame.reset();
        ClearViewClasses();
    }
    CSDIApp app;
    std::unique_ptr<CSDIFrame> frame;
};
}

// The templates are already there at this point, but OnCreateClient() has not run and there is no
// view to find.
TEST_F(Sdi, LookupBeforeTheFrameMadeViewsFindsNothing)
{
    EXPECT_EQ(app.GetTemplateOfViewClass(&TestDefaultView::staticMetaObject), nullptr);
    EXPECT_EQ(app.GetTemplateOfView(nullptr), nullptr);
}

TEST_F(Sdi, OpensOnTheDefaultViewAndCreatesViewsOnFirstUse)
{
    ASSERT_TRUE(frame->OnCreateClient());
    EXPECT_NE(qobject_cast<TestDefaultView*>(frame->GetActiveView()), nullptr);
    EXPECT_EQ(frame->ClientStack()->currentWidget(), frame->GetActiveView());
    EXPECT_EQ(frame->GetActiveTemplate()->m_nIDResource, 128);
    EXPECT_EQ(app.GetViewOfClass<TestViewB>(), nullptr);

    ASSERT_TRUE(frame->SwitchView<TestViewB>());
    auto* b = app.GetViewOfClass<TestViewB>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(frame->GetActiveView(), b);
    EXPECT_EQ(frame->ClientStack()->currentWidget(), b);
    // A view whose template exists but which was never shown is not found.
    EXPECT_EQ(app.GetViewOfClass<TestNeverShown>(), nullptr);
    // A template whose view class is not built: switching changes nothing.
    EXPECT_FALSE(frame->SwitchViewById(2891));
    // The failed switch must leave the earlier view active, not an empty client area.
    EXPECT_EQ(frame->GetActiveView(), b);
}

TEST_F(Sdi, SwitchingToTheActiveViewDoesNothing)
{
    ASSERT_TRUE(frame->OnCreateClient());
    ASSERT_TRUE(frame->SwitchView<TestViewB>());
    // The spy is attached after the first switch, so it sees just the repeated one. That one still
    // returns true: the result says the wanted view is active, not that something changed.
    QSignalSpy changed(frame.get(), &CSDIFrame::activeViewChanged);
    EXPECT_TRUE(frame->SwitchView<TestViewB>());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(Sdi, SplitPairIsShownAndHiddenTogether)
{
    ASSERT_TRUE(frame->OnCreateClient());
    ASSERT_TRUE(frame->SwitchView<TestUpper>());
    QSplitter* splitter = frame->SplitterOfGroup(7);
    ASSERT_NE(splitter, nullptr);
    auto* upper = app.GetViewOfClass<TestUpper>();
    // Switching to the upper view alone also created the lower one, since a group is built as a
    // whole.
    auto* lower = app.GetViewOfClass<TestLower>();
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), upper);
    EXPECT_EQ(splitter->widget(1), lower);
    EXPECT_EQ(frame->ClientStack()->currentWidget(), splitter);
    // The upper pane gets more than the lower: 484 - 414 = 70 for group 7 and 514 - 414 = 100 for
    // group 8, the latter matching UpperPaneExtra(8) below.
    EXPECT_EQ(CSDIFrame::InitialPaneSizes(7, 2, 1080), (QList<int> { 484, 414 }));
    EXPECT_EQ(CSDIFrame::InitialPaneSizes(8, 2, 1080), (QList<int> { 514, 414 }));
    frame->resize(800, 600);
    frame->show();
    // The splitter has real sizes once it is laid out, hence the resize and show before. Exact
    // pixels depend on the rest of the frame, so just the order is compared.
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GT(sizes[0], sizes[1]);

    // Within the pair only the active view changes.
    QSignalSpy changed(frame.get(), &CSDIFrame::activeViewChanged);
    ASSERT_TRUE(frame->SwitchView<TestLower>());
    EXPECT_EQ(frame->GetActiveView(), lower);
    EXPECT_EQ(frame->ClientStack()->currentWidget(), splitter);
    // One signal, although the widget on top of the stack stayed the same splitter.
    EXPECT_EQ(changed.count(), 1);

    // To a single view and back.
    ASSERT_TRUE(frame->SwitchView<TestViewB>());
    EXPECT_EQ(frame->ClientStack()->currentWidget(), app.GetViewOfClass<TestViewB>());
    ASSERT_TRUE(frame->SwitchView<TestUpper>());
    EXPECT_EQ(frame->ClientStack()->currentWidget(), splitter);
    // Still two panes: coming back reuses the splitter and doesn't add the views again.
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_EQ(CSDIFrame::UpperPaneExtra(8), 100);
    EXPECT_EQ(CSDIFrame::UpperPaneExtra(9), 100);
}

TEST_F(Sdi, BaseClassLookupReturnsTheFirstDerivedViewInOrder)
{
    ASSERT_TRUE(frame->OnCreateClient());
    ASSERT_TRUE(frame->SwitchView<TestViewA>()); // the derived view's template comes first
    EXPECT_NE(qobject_cast<TestViewDerivedA*>(frame->GetActiveView()), nullptr);
    // Moves away from the derived view, so the lookup below can't succeed merely because that view
    // is active.
    ASSERT_TRUE(frame->SwitchViewById(2820));
    CSDIDocTemplate* t = app.GetTemplateOfViewClass(&TestViewA::staticMetaObject);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_strViewClass, QStringLiteral("TestViewDerivedA"));
    EXPECT_EQ(app.GetTemplateOfView(t->m_pView), t);
    // Shared id: the first template with it.
    EXPECT_EQ(app.FindTemplateById(2817)->m_strViewClass, QStringLiteral("TestViewDerivedA"));
    auto* derived = app.GetViewOfClass<TestViewDerivedA>();
    ASSERT_NE(derived, nullptr);
    // One activation in the whole test: the switch to 2820 deactivated the view, and the lookups
    // didn't activate it again.
    EXPECT_EQ(derived->activations, 1);
}

#include "SdiTest.moc"
