/*
 * Tests the device grid that the main window's device list builds: button and icon placement,
 * pictures and badges, paging by three, hiding a receiver whose mouse is on cable, and the
 * duplicate-device notice. Each test loads a simulated scenario, makes a main window, and inspects
 * the global button, icon, badge and listed-device lists. A notice blocks in its own exec, so
 * tests that meet one act through QTimers whose slots run inside that loop. The helpers find and
 * close such notices among the top-level widgets.
 */
#include "common/EventWaits.h"
#include "common/ModalDialogAnswerer.h"

#include "core/LanguageTables.h"
#include "core/PostMsg.h"
#include "device/DeviceState.h"
#include "mainwindow/DeviceGrid.h"
#include "mainwindow/DialogChange.h"
#include "mainwindow/DialogMain.h"
#include "mainwindow/MainWindowTestKit.h"
#include "mainwindow/Ui_DialogChange.h"
#include "widgets/FormStyles.h"
#include "widgets/NoticeDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
// Substring match on the style sheet, so it holds whatever other rules the sheet carries; the
// picture name is joined to g_DialogChangePictureDir and wrapped by StyleUrl.
bool PictureIs(const QWidget* widget, const QString& picture)
{
    return widget->styleSheet().contains(StyleUrl(g_DialogChangePictureDir + picture));
}

// Grid widgets are hidden or shown on their own page; the page may not be current.
bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

// The index of the listed entry that is a receiver (kind flag clear), or -1.
int ReceiverEntry()
{
    for (int i = 0; i < g_ListedDevices.size(); ++i) {
        if (!g_ListedDevices.at(i).KindFlag)
            return i;
    }
    return -1;
}

// Counts visible top-level widgets that cast to Notice; a notice already hidden or closed is not
// counted.
template <typename Notice>
int VisibleCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<Notice*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}

// Once a duplicate notice shows, timer runs act from inside the notice's own
// event loop, once; acted tells that it has.
void ActOnceTheNoticeShows(QTimer& timer, bool& acted, const std::function<void()>& act)
{
    // The lambda holds acted by reference and act by copy, so the bool must outlive the timer. The
    // caller starts the timer, and each tick before a QuestiondialogB is visible does nothing.
    QObject::connect(&timer, &QTimer::timeout, [&acted, act] {
        if (acted || VisibleCount<QuestiondialogB>() == 0)
            return;
        acted = true;
        act();
    });
}

// Closes the visible notices of a class, as the user would; how many.
template <typename Notice>
int CloseVisible()
{
    // Closing a visible modal notice ends its exec, so the code that opened it carries on.
    int closed = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Notice*>(widget) && widget->isVisible()) {
            widget->close();
            ++closed;
        }
    }
    return closed;
}
}

class TestDeviceGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareMainWindowFolders();
    }

    void defaultScenarioShowsBothDevices()
    {
        LoadSimulatedScenario("default");
        auto window = NewMainWindow();
        Ui_DialogChange* form = window->DeviceList()->Form();

        // Two devices fit one page: no paging arrows, the empty-list prompt label_2 hidden and
        // label_3 shown.
        QCOMPARE(g_DeviceButtons.size(), 2);
        QCOMPARE(form->stackedWidget->count(), 1);
        QVERIFY(!form->label_2->isVisible());
        QVERIFY(form->label_3->isVisible());
        QVERIFY(!form->LeftButton->isVisible() && !form->RightButton->isVisible());

        const int receiver = ReceiverEntry();
        QVERIFY(receiver >= 0);
        // Valid only because exactly two entries are listed: with the receiver at 0 the wired
        // entry is 1, and the reverse.
        const int wired = 1 - receiver;
        // A full page spaces buttons 300 apart from 0. Two buttons sit at 135 and 445, and a lone
        // button on a page sits at 305, as later tests check.
        QCOMPARE(g_DeviceButtons.at(0)->pos(), QPoint(135, 0));
        QCOMPARE(g_DeviceButtons.at(1)->pos(), QPoint(445, 0));
        for (int i : {0, 1}) {
            QCOMPARE(g_DeviceButtons.at(i)->objectName(), "btn" + QString::number(i));
            // Each connection icon sits 225 right and 20 down from its button, e.g. (360, 20) for
            // the button at (135, 0).
            QCOMPARE(g_ConnectionIcons.at(i)->pos(), g_DeviceButtons.at(i)->pos() + QPoint(225, 20));
            QVERIFY(Shown(g_ConnectionIcons.at(i)));
            QVERIFY(!Shown(g_OfflineMarkers.at(i)));
            QCOMPARE(g_OfflineMarkers.at(i)->toolTip(), g_DeviceListText5 + "\n" + g_DeviceListText6);
        }
        // Both online: the online picture of each model (MID 3 on the receiver, MID 4 by cable).
        QVERIFY(PictureIs(g_DeviceButtons.at(receiver), "OnLine0.png"));
        QVERIFY(PictureIs(g_DeviceButtons.at(wired), "OnLine1.png"));
        QVERIFY(PictureIs(g_ConnectionIcons.at(receiver), "OnLineWifi.png"));
        QVERIFY(PictureIs(g_ConnectionIcons.at(wired), "OnLineUsb.png"));

        // Badges are matched to buttons by position, 7 right and 10 down from the button's corner,
        // rather than by index.
        const auto badgeAt = [](const QPoint& position) -> QLabel* {
            for (QLabel* badge : g_RateBadges) {
                if (badge->pos() == position)
                    return badge;
            }
            return nullptr;
        };
        QLabel* receiverBadge = badgeAt(g_DeviceButtons.at(receiver)->pos() + QPoint(7, 10));
        QVERIFY(receiverBadge);
        QVERIFY(receiverBadge->styleSheet().contains("4KHz.png"));
        // The wired entry is expected to carry a badge only when its Kind is 3.
        const bool wiredHasBadge = g_ListedDevices.at(wired).Kind == 3;
        QCOMPARE(badgeAt(g_DeviceButtons.at(wired)->pos() + QPoint(7, 10)) != nullptr, wiredHasBadge);
    }

    void fourDevicesPageByThree()
    {
        LoadSimulatedScenario("wireless");
        auto window = NewMainWindow();
        Ui_DialogChange* form = window->DeviceList()->Form();

        QCOMPARE(g_DeviceButtons.size(), 4);
        // Four devices at three per page make two pages, with the fourth button alone on page 1.
        QCOMPARE(form->stackedWidget->count(), 2);
        QCOMPARE(form->stackedWidget->currentIndex(), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(g_DeviceButtons.at(i)->pos(), QPoint(300 * i, 0));
        QCOMPARE(g_DeviceButtons.at(3)->pos(), QPoint(305, 0));
        QCOMPARE(g_DeviceButtons.at(3)->parentWidget(), form->stackedWidget->widget(1));
        QCOMPARE(g_RateBadges.size(), 4);
        QVERIFY(form->RightButton->isVisible());
        QVERIFY(!form->LeftButton->isVisible());

        // Each arrow shows only when there is a page in its direction: Right on page 0, Left on
        // page 1.
        QTest::mouseClick(form->RightButton, Qt::LeftButton);
        QCOMPARE(form->stackedWidget->currentIndex(), 1);
        QVERIFY(form->LeftButton->isVisible());
        QVERIFY(!form->RightButton->isVisible());

        QTest::mouseClick(form->LeftButton, Qt::LeftButton);
        QCOMPARE(form->stackedWidget->currentIndex(), 0);
        QVERIFY(!form->LeftButton->isVisible());
        QVERIFY(form->RightButton->isVisible());
    }

    void unknownDeviceShowsItsPicture()
    {
        LoadSimulatedScenario("unknown");
        auto window = NewMainWindow();
        int unknown = 0;
        for (int i = 0; i < g_DeviceButtons.size(); ++i) {
            // An entry whose ModelIndex equals g_DeviceTotal counts as unknown and must show
            // Unknow.png; the count guards against a scenario with none.
            if (g_ListedDevices.at(i).ModelIndex == g_DeviceTotal) {
                ++unknown;
                QVERIFY(PictureIs(g_DeviceButtons.at(i), "Unknow.png"));
            }
        }
        QVERIFY(unknown > 0);
    }

    void cableHidesTheSameMousesReceiver()
    {
        LoadSimulatedScenario("cable-and-receiver");
        auto window = NewMainWindow();
        // Only the cable entry (KindFlag set) stays listed, giving one button centred alone at
        // 305.
        QCOMPARE(g_ListedDevices.size(), 1);
        QVERIFY(g_ListedDevices.at(0).KindFlag);
        QCOMPARE(g_DeviceButtons.size(), 1);
        QCOMPARE(g_DeviceButtons.at(0)->pos(), QPoint(305, 0));
    }

    // A rebuild asked for while the duplicate notice is open (here: back from
    // the page shell, which registers the device list's callback anew) waits
    // for the notice instead of opening a second one inside it.
    void rebuildDuringDuplicateNoticeWaitsForIt()
    {
        LoadSimulatedScenario("duplicate");
        // Unplugged first so the window starts with one button and no notice; plugging it back
        // below makes the duplicate.
        SimCtl_Plug("mouseA2", 0);
        auto window = NewMainWindow();
        QCOMPARE(g_DeviceButtons.size(), 1);

        bool reRegistered = false;
        QTimer trigger;
        // Once the first notice shows, returning to page 0 asks for a rebuild from inside the
        // notice's event loop.
        ActOnceTheNoticeShows(trigger, reRegistered, [] { PostMsg::GetInstance()->EmitChangeMainDialog(0); });
        int mostNotices = 0;
        int closedNotices = 0;
        QTimer closer;
        // Every 7 ms it keeps the most notices seen at once; after the re-registration it closes
        // and counts each visible notice.
        connect(&closer, &QTimer::timeout, [&] {
            mostNotices = std::max(mostNotices, VisibleCount<QuestiondialogB>());
            if (reRegistered)
                closedNotices += CloseVisible<QuestiondialogB>();
        });
        trigger.start(5);
        closer.start(7);
        SimCtl_Plug("mouseA2", 1);

        // Two closings are expected: the first notice, then the one the waiting rebuild opens
        // after it. mostNotices of 1 shows that they never overlapped.
        QTRY_COMPARE_EVENT(closedNotices, 2);
        // The extra wait lets any third notice appear before the counts are compared.
        QTest::qWait(50);
        trigger.stop();
        closer.stop();
        QCOMPARE(mostNotices, 1);
        QCOMPARE(closedNotices, 2);
        QVERIFY(g_DuplicateDevices);
        QCOMPARE(window->DeviceList()->Form()->stackedWidget->count(), 0);
    }

    // A plug or unplug that ends the duplicate ends the notice, and the grid
    // shows what is plugged in without waiting for the user to close it.
    void duplicateGoneEndsTheNotice_data()
    {
        QTest::addColumn<QStringList>("gone");  // "cable <mouse>" or a mouse unplugged
        QTest::addColumn<int>("buttons");
        QTest::newRow("one cable pulled") << QStringList{"cable mouseA2"} << 1;
        QTest::newRow("one mouse unplugged") << QStringList{"mouseA"} << 1;
        QTest::newRow("both unplugged") << QStringList{"mouseA", "mouseA2"} << 0;
    }

    void duplicateGoneEndsTheNotice()
    {
        QFETCH(QStringList, gone);
        QFETCH(int, buttons);
        LoadSimulatedScenario("duplicate");
        auto window = NewMainWindow();
        Ui_DialogChange* form = window->DeviceList()->Form();

        bool devicesGone = false;
        bool allTaken = true;
        QTimer user;
        ActOnceTheNoticeShows(user, devicesGone, [&] {
            for (const QString& device : gone) {
                // && short-circuits, so once a call fails the later devices are not touched and
                // allTaken stays false. A "cable " entry pulls only the cable of the mouse named
                // after the space.
                allTaken = allTaken
                           && (device.startsWith("cable ") ? SimCtl_SetCable(qPrintable(device.section(' ', 1)), 0)
                                                           : SimCtl_Plug(qPrintable(device), 0));
            }
        });
        // A notice that outlives the duplicate is closed here, and counted.
        int closedByHand = 0;
        // A safety net after 5 s: any notice it has to close is counted, and closedByHand must
        // stay 0, showing that the notice ended by itself.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [&] { closedByHand += CloseVisible<QuestiondialogB>(); });
        user.start(5);
        giveUp.start(5000);

        QTRY_VERIFY_EVENT(devicesGone);
        QVERIFY(allTaken);
        QTRY_COMPARE_EVENT(VisibleCount<QuestiondialogB>(), 0);
        QTRY_COMPARE_EVENT(g_DeviceButtons.size(), buttons);
        giveUp.stop();
        user.stop();
        QCOMPARE(closedByHand, 0);
        QVERIFY(!g_DuplicateDevices);
        // Each rebuilt grid here has at most one button, so the page count equals the button
        // count; the prompt label_2 shows only when nothing is listed.
        QCOMPARE(form->stackedWidget->count(), buttons);
        QCOMPARE(form->label_2->isVisible(), buttons == 0);
        QCOMPARE(form->label_3->isVisible(), buttons > 0);
    }

    // The first grid is built while the main window is made: the notice
    // waits until the window is on screen and sits over it.
    void duplicatesLeaveNoGrid()
    {
        LoadSimulatedScenario("duplicate");
        ModalDialogAnswerer answerer({"CloseButton"});
        auto window = NewMainWindow();
        Ui_DialogChange* form = window->DeviceList()->Form();
        // Nothing is answered while the window is being made; the notice comes later, from the
        // event loop.
        QVERIFY(answerer.Records().isEmpty());

        QTRY_COMPARE_EVENT(answerer.Records().size(), 1);
        const ModalDialogRecord& notice = answerer.Records().at(0);
        QCOMPARE(notice.className, QString("QuestiondialogB"));
        const QPoint list = window->DeviceList()->mapToGlobal(QPoint(0, 0));
        // Centred on the device list: its global origin plus half the size difference. For
        // example, a 300 by 140 notice over a 1020 by 700 list sits 360, 280 from the list's
        // corner.
        QCOMPARE(notice.position, list + QPoint((window->DeviceList()->width() - notice.size.width()) / 2,
                                                (window->DeviceList()->height() - notice.size.height()) / 2));
        QVERIFY(g_DuplicateDevices);
        QCOMPARE(form->stackedWidget->count(), 0);
        QVERIFY(g_DeviceButtons.isEmpty());
        QVERIFY(form->label_2->isVisible());
        QVERIFY(!form->label_3->isVisible());
    }

    // The receiver is unplugged while a click on its own button runs a modal
    // dialog (as the pairing question or a warning does): its button goes,
    // without a crash when the click returns through it.
    void unplugDuringClickOnTheButtonRemovesIt()
    {
        LoadSimulatedScenario("default");
        auto window = NewMainWindow();
        QCOMPARE(g_DeviceButtons.size(), 2);
        // The QPointer turns null when the rebuild deletes the button, even while its clicked
        // signal is still being delivered.
        const QPointer<QToolButton> receiverButton = g_DeviceButtons.at(ReceiverEntry());
        connect(receiverButton.data(), &QToolButton::clicked, [] {
            MouseOffLine notice;
            notice.exec();
        });

        const auto closeNotice = [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<MouseOffLine*>(widget))
                    widget->close();
            }
        };
        QTimer poll;
        // Closes the notice only once the grid is down to one button and the receiver's button is
        // gone, so the click returns through a deleted button.
        connect(&poll, &QTimer::timeout, [&] {
            if (g_DeviceButtons.size() == 1 && receiverButton.isNull())
                closeNotice();
        });
        QTimer giveUp; // the notice must not stay open when the rebuild never comes
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, closeNotice);
        // Queued before the click, the unplug runs inside the notice's exec loop while the click
        // is still in progress.
        QTimer::singleShot(0, [] { SimCtl_Plug("rx4k", 0); });
        poll.start(5);
        giveUp.start(5000);
        QTest::mouseClick(receiverButton.data(), Qt::LeftButton);
        poll.stop();

        QVERIFY(receiverButton.isNull());
        QCOMPARE(g_DeviceButtons.size(), 1);
        // The entry left is not a receiver (KindFlag set).
        QVERIFY(g_ListedDevices.at(0).KindFlag);
    }

    void noDeviceShowsThePrompt()
    {
        LoadSimulatedScenario("empty");
        auto window = NewMainWindow();
        Ui_DialogChange* form = window->DeviceList()->Form();
        // With nothing listed, no page is built and the prompt carries g_DeviceListText0.
        QCOMPARE(form->stackedWidget->count(), 0);
        QVERIFY(form->label_2->isVisible());
        QVERIFY(!form->label_3->isVisible());
        QCOMPARE(form->label_2->text(), g_DeviceListText0);
    }
};

QTEST_MAIN(TestDeviceGrid)
#include "tst_devicegrid.moc"
