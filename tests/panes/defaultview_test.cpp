// The pane host and the start page on the offscreen platform: panes made fresh at each switch, the
// visible pane reloaded, the start page's texts, links, buttons and help key.

#include "cdefaultview.h"
#include "cguiextbutton.h"
#include "cintstartpagedialog.h"
#include "cintwallpaperdialog.h"
#include "cwallpaperlistctrl.h"
#include "recordingpanehost.h"
#include "resourceids.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// Only plain-text labels are collected, so the rich-text link labels drop out. isVisibleTo is
// judged against the page itself, so labels that the page hides are left out even if the page is
// never shown.
QStringList PlainTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::PlainText && label->isVisibleTo(&widget))
            texts << label->text();
    }
    return texts;
}

} // namespace

class DefaultViewTest : public QObject {
    Q_OBJECT

private slots:
    void eachSwitchMakesAFreshPaneAndTheSameNumberKeepsIt();
    void refreshReloadsTheVisiblePane();
    void startPageTextsAndLinks();
    void startPageLinksWithoutAddressAreLeftOut();
    void startPageButtonsAndHelpKey();
};

// Before any selection the view reports pane 0 and has no widget. Selecting the start page again
// keeps the same widget and emits no second signal. Each switch to another pane then builds a new
// widget, and the previous one is destroyed only after the switch returns, which is why the checks
// wait for it.
void DefaultViewTest::eachSwitchMakesAFreshPaneAndTheSameNumberKeepsIt() {
    RecordingPaneHost host;
    CDefaultView view(host);
    view.resize(500, 400);
    view.show();
    QSignalSpy selected(&view, &CDefaultView::paneSelected);
    QCOMPARE(view.CurrentPane(), 0);
    QCOMPARE(view.CurrentPaneWidget(), nullptr);

    view.SelectPane(PaneNumber::StartPage);
    QPointer<QWidget> startPage = view.CurrentPaneWidget();
    QVERIFY(qobject_cast<CIntStartPageDialog*>(startPage));
    QVERIFY(startPage->isVisible());
    QCOMPARE(startPage->size(), view.size()); // the pane fills the view
    view.SelectPane(PaneNumber::StartPage);
    QCOMPARE(view.CurrentPaneWidget(), startPage.data());
    QCOMPARE(selected.count(), 1);

    for (int pane : {PaneNumber::Wallpapers, PaneNumber::CategorySettings, PaneNumber::Effects}) {
        view.SelectPane(pane);
        QCOMPARE(view.CurrentPane(), pane);
        QVERIFY(view.CurrentPaneWidget());
        QVERIFY(view.CurrentPaneWidget() != startPage);
        QTRY_VERIFY(startPage.isNull()); // the one shown before is destroyed
        startPage = view.CurrentPaneWidget();
    }
    // Number 7 has no pane: the view still records and signals it but shows no widget. The five
    // signals are one for the start page, three for the panes in the loop and one for 7.
    view.SelectPane(7);
    QCOMPARE(view.CurrentPane(), 7);
    QCOMPARE(view.CurrentPaneWidget(), nullptr);
    QTRY_VERIFY(startPage.isNull());
    QCOMPARE(selected.count(), 5);
    QCOMPARE(selected.last().at(0).toInt(), 7);
    // With no pane widget shown, a refresh has nothing to reload.
    view.RefreshPanes(); // nothing to reload
}

void DefaultViewTest::refreshReloadsTheVisiblePane() {
    // The category "Nature" holds one wallpaper and one effect and is saved, so a pane loaded for
    // it shows one more row than the root.
    RecordingPaneHost host({"Nature"});
    host.database.AddWallpaperPath(WPT_File, "Nature", "/pictures/lake.png");
    host.database.AddEffect("Blur", "Nature");
    host.database.SaveAll();
    CDefaultView view(host);
    // What each pane shows of the category it was loaded for: the wallpapers listed, the position
    // entries (the root has no "Default"), the effects listed.
    const std::pair<int, std::function<int(QWidget&)>> panes[] = {
        {PaneNumber::Wallpapers,
         [](QWidget& pane) { return static_cast<CIntWallpaperDialog&>(pane).List().model()->rowCount(); }},
        {PaneNumber::CategorySettings,
         [](QWidget& pane) { return pane.findChild<QComboBox*>("resizePosition")->count(); }},
        {PaneNumber::Effects,
         [](QWidget& pane) { return pane.findChild<QTableWidget*>("effectList")->rowCount(); }},
    };
    // Each pane is first loaded for the root (empty category). Refreshing after "Nature" is
    // selected reloads the same widget in place, and the count rises by one: the lake picture, the
    // Blur effect, or the "Default" position entry.
    for (const auto& [pane, shown] : panes) {
        host.selectedCategory.clear();
        view.SelectPane(pane);
        QWidget* widget = view.CurrentPaneWidget();
        QVERIFY(widget);
        const int forRoot = shown(*widget);
        host.selectedCategory = "Nature";
        view.RefreshPanes();
        QCOMPARE(view.CurrentPaneWidget(), widget);
        QCOMPARE(shown(*widget), forRoot + 1);
    }
}

void DefaultViewTest::startPageTextsAndLinks() {
    RecordingPaneHost host;
    CIntStartPageDialog page(host);
    page.show();
    // The start page paints its window in light grey (240, 240, 240).
    QCOMPARE(page.palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(PlainTexts(page),
             QStringList({"Manage your wallpaper list.  Add, edit and remove wallpaper from your list.",
                          "Get hundreds of free wallpaper online to add to Orviascape.",
                          "Tutorials to learn cool tricks to better use of your manager."}));
    const auto* manageGroup = page.findChild<QGroupBox*>("manageGroup");
    const auto* onlineGroup = page.findChild<QGroupBox*>("onlineGroup");
    QCOMPARE(manageGroup->title(), QString("Manage Wallpapers"));
    QCOMPARE(onlineGroup->title(), QString("Online Resources"));
    QVERIFY(manageGroup->font().bold());
    // Only the group's title is bold; every label, links included, uses normal weight.
    for (const QLabel* label : page.findChildren<QLabel*>())
        QVERIFY2(!label->font().bold(), qPrintable(label->text()));
    QCOMPARE(page.findChild<CGUIExtButton*>("manageWallpapersButton")->text(), QString("Manage Wallpapers"));
    QCOMPARE(page.findChild<CGUIExtButton*>("helpButton")->text(), QString("Help"));

    auto* gallery = page.findChild<QLabel*>("galleryLink");
    auto* tutorials = page.findChild<QLabel*>("tutorialsLink");
    // Each link is rich text showing its address, and the gallery link is drawn in blue.
    QVERIFY(gallery->text().contains(">https://gallery.example/</a>"));
    QVERIFY(gallery->text().contains("color: #0000ff"));
    QVERIFY(tutorials->text().contains(">https://example.org/product/tutorials/</a>"));
    // Activating a link asks the host to open the page, and the host records the pages in
    // activation order.
    emit tutorials->linkActivated("https://example.org/product/tutorials/");
    emit gallery->linkActivated("https://gallery.example/");
    QCOMPARE(host.webPages,
             QStringList({"https://example.org/product/tutorials/", "https://gallery.example/"}));

    // The same page whatever category is selected.
    host.selectedCategory = "Nature";
    // A page built while a category is selected shows the same texts.
    CIntStartPageDialog again(host);
    QCOMPARE(PlainTexts(again), PlainTexts(page));
}

void DefaultViewTest::startPageLinksWithoutAddressAreLeftOut() {
    RecordingPaneHost host;
    // Without a gallery address, both the gallery link and its description are left out, but the
    // online group stays while the tutorials link remains. The inner block destroys the first page
    // before the second is built.
    host.links.gallery.clear();
    {
        CIntStartPageDialog page(host);
        QCOMPARE(page.findChild<QLabel*>("galleryLink"), nullptr);
        QVERIFY(page.findChild<QLabel*>("tutorialsLink"));
        QVERIFY(!PlainTexts(page).contains("Get hundreds of free wallpaper online to add to Orviascape."));
        QVERIFY(!page.findChild<QGroupBox*>("onlineGroup")->isHidden());
    }
    host.links.tutorials.clear();
    CIntStartPageDialog page(host);
    // With both addresses empty, the whole online group is hidden.
    QVERIFY(page.findChild<QGroupBox*>("onlineGroup")->isHidden());
}

void DefaultViewTest::startPageButtonsAndHelpKey() {
    RecordingPaneHost host;
    CDefaultView view(host);
    // The view is handed to the host, so that a pane request from the page can switch this view.
    host.view = &view;
    view.show();
    view.SelectPane(PaneNumber::StartPage);
    QPointer<QWidget> page = view.CurrentPaneWidget();

    auto* help = page->findChild<CGUIExtButton*>("helpButton");
    // A click and F1 on either button each report the start page's help context, which gives three
    // entries.
    help->click();
    QTest::keyClick(help, Qt::Key_F1);
    QTest::keyClick(page->findChild<CGUIExtButton*>("manageWallpapersButton"), Qt::Key_F1);
    QCOMPARE(host.helpContexts,
             QList<int>({HelpContext::StartPage, HelpContext::StartPage, HelpContext::StartPage}));

    // The page asks for the wallpaper list from its own button, and goes once that has returned.
    page->findChild<CGUIExtButton*>("manageWallpapersButton")->click();
    // The host records a single request, and the view has switched before click returns. The page
    // is destroyed only afterwards, which is why the check waits.
    QCOMPARE(host.selectedPanes, QList<int>({PaneNumber::Wallpapers}));
    QCOMPARE(view.CurrentPane(), PaneNumber::Wallpapers);
    QTRY_VERIFY(page.isNull());
}

// Runs every slot of the class with the given arguments and returns QTest's result, which is zero
// only when all of them pass.
int RunDefaultViewTests(int argc, char** argv) {
    DefaultViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "defaultview_test.moc"
