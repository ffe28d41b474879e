/*
 * Gives the application one popup object and two callbacks: the first makes its window at
 * start-up, the second refills and shows that window for each notice.
 */
#include "social/NewsPopupInstall.h"

#include "app/CclaimdeskApp.h"
#include "app/ImageRes.h"
#include "social/MiniNewsPopup.h"

MiniNewsPopup& AppNewsPopup()
{
    // The static holds only a pointer, so no popup destructor runs during static teardown, when
    // the QApplication may be gone.
    static MiniNewsPopup* popup = new MiniNewsPopup();
    return *popup;
}

int NewsPopupSkinId(int style)
{
    switch (style) {
    case 2:
        return 532;
    case 3:
        return 533;
    default:
        return 531;
    }
}

void CreateAppNewsPopup(CclaimdeskApp& app)
{
    MiniNewsPopup& popup = AppNewsPopup();
    popup.Create();
    app.m_newsPopup = popup.Window();
}

void ShowAppNewsPopup(CclaimdeskApp& app, const QString& title, const QString& text)
{
    MiniNewsPopup& popup = AppNewsPopup();
    popup.Hide();
    const QPixmap skin = LoadResImage(NewsPopupSkinId(app.m_nNewsPopupStyle));
    // A skin that fails to load leaves the previous background in place.
    if (!skin.isNull())
        popup.SetBackground(skin);
    if (popup.HasItems()) {
        popup.SetTitle(title);
        popup.SetBodyText(text);
        popup.SetLink({});
        popup.Redraw();
    }
    popup.ShowAtBottomRight();
    popup.SetHideAfterClick(0);
}

void InstallNewsPopup(CclaimdeskApp& app)
{
    app.Hooks().createNewsPopup = [](CclaimdeskApp& a) { CreateAppNewsPopup(a); };
    // Captures app by reference, so app must outlive this callback.
    app.Ui().showNewsPopup = [&app](const QString& title, const QString& text) { ShowAppNewsPopup(app, title, text); };
}
