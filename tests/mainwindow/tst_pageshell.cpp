/*
 * Tests the page shell Dialog on its own, under a ShellHolder that takes the main window's place,
 * over a SimDeviceFixture. initTestCase builds one shell that every slot shares, after copying the
 * shipped files, loading the languages and writing macro A into the macro folder. The slots drive
 * the shell through its page buttons, key presses and PostMsg signals, some emitted from worker
 * threads through RunOnWorkerThread. They check the page stack, the records the pages show and the
 * global page and recording flags. Slots run in declaration order on the same shell and leave
 * state behind for the next one, so the slot that leaves the pages is kept last.
 */
#include "common/EventWaits.h"
#include "common/SimDeviceFixture.h"
#include "common/TestFolders.h"
#include "common/WorkerThread.h"

#include "core/LanguageLoader.h"
#include "core/PostMsg.h"
#include "core/Timing.h"
#include "device/DeviceState.h"
#include "device/KeyCodes.h"
#include "widgets/UpDataParam.h"
#include "mainwindow/Dialog.h"
#include "pages/buttons/ButtonMacroFiles.h"
#include "pages/buttons/Buttoninterface.h"
#include "pages/macro/Macro.h"
#include "pages/macro/MacroNames.h"
#include "platform/simdevice/HIDUsb.h"
#include "pages/sensor/Sensor.h"
#include "settings/FormSetting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

namespace {

// A report callback that does nothing, given to UsbServerC_Start in the last slot. That slot
// checks only what reaches the simulated mouse's flash record.
void IgnoreReports(unsigned char*, int, unsigned char*, int) {}

// The main window's place: records the keys the shell passes on.
class ShellHolder : public QWidget
{
public:
    // Key codes in the order they arrived. escapeAndF12GoNowhere clears the list before it presses
    // keys and then compares against it.
    QList<int> keys;

protected:
    // Any key the shell passes up to its parent lands here and goes no further, because the base
    // handler is not called.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

// Slots share m_Shell and the globals it changes, so each slot starts on the page and with the
// flags the slot before it left.
class PageShellTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase before the shell and deleted last in cleanupTestCase, after the
    // holder.
    SimDeviceFixture* m_Sim = nullptr;
    ShellHolder* m_Holder = nullptr;
    // The shell is built once with the holder as its parent. Each slot reaches it through this
    // pointer.
    Dialog* m_Shell = nullptr;

    // Both lookups go by object name and return null for a missing child. The slots use the result
    // without checking it, so a renamed widget crashes the test instead of failing it.
    QToolButton* Button(const char* name) { return m_Shell->findChild<QToolButton*>(name); }
    QStackedWidget* Stack() { return m_Shell->findChild<QStackedWidget*>("stackedWidgetDialog"); }

private slots:
    void initTestCase()
    {
        UseTemporaryFolders();
        // The configuration, sensor header, dialog pictures and language files must be in place
        // before LoadLanguageFiles runs and before the shell is built.
        QVERIFY(CopyShippedFiles("usersetting/Config.ini"));
        QVERIFY(CopyShippedFiles("driver_sensor.h"));
        QVERIFY(CopyShippedFiles("Picture/Dialog"));
        QVERIFY(CopyShippedFiles("Picture/WarningDialog"));
        QVERIFY(CopyShippedFiles("Language"));
        LoadLanguageFiles();
        // The macro page lists the folder's macros when it is built.
        QVERIFY(QDir().mkpath(MacroFolder()));
        // Macro A must exist before the Dialog is constructed, because the last slot picks it from
        // the macro page's list.
        QFile macroA(MacroFolder() + "/A.ini");
        QVERIFY(macroA.open(QIODevice::WriteOnly));
        macroA.write("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        macroA.close();
        m_Sim = new SimDeviceFixture;
        m_Holder = new ShellHolder;
        m_Shell = new Dialog(m_Holder);
        m_Shell->FinishBuilding();
        m_Holder->show();
    }

    void cleanupTestCase()
    {
        delete m_Holder;
        delete m_Sim;
    }

    void pagesStackInTheirOrder()
    {
        // The stack holds exactly four pages, in the order button, sensor, macro, settings. The
        // button page is current at start and the lights button is hidden.
        QCOMPARE(Stack()->count(), 4);
        QCOMPARE(Stack()->widget(0), static_cast<QWidget*>(m_Shell->ButtonPage()));
        QCOMPARE(Stack()->widget(1), static_cast<QWidget*>(m_Shell->SensorPage()));
        QCOMPARE(Stack()->widget(2), static_cast<QWidget*>(m_Shell->MacroPage()));
        QCOMPARE(Stack()->widget(3), static_cast<QWidget*>(m_Shell->SettingsPage()));
        QCOMPARE(Stack()->currentIndex(), 0);
        QVERIFY(Button("ButtonMain")->isChecked());
        // isVisibleTo judges the button against the shell, so the result does not depend on
        // whether the holder's window has been mapped yet.
        QVERIFY(!Button("LightsButton")->isVisibleTo(m_Shell));
    }

    void pageButtonsShowTheirPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        QTest::newRow("sensor") << "SensorButton" << 1;
        QTest::newRow("macro") << "MacroButton" << 2;
        QTest::newRow("settings") << "FormSetting" << 3;
        // The buttons row comes last, so later slots start on the button page again.
        QTest::newRow("buttons") << "ButtonMain" << 0;
    }

    void pageButtonsShowTheirPages()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        QTest::mouseClick(Button(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(Stack()->currentIndex(), index);
        QVERIFY(Button(qPrintable(button))->isChecked());
        // Exactly one page button is checked at a time. For the "macro" row, MacroButton is
        // checked and the other three are not.
        for (const char* other : {"ButtonMain", "SensorButton", "MacroButton", "FormSetting"})
            QCOMPARE(Button(other)->isChecked(), button == other);
    }

    void backToTheListMakesTheButtonPageCurrent()
    {
        QTest::mouseClick(Button("SensorButton"), Qt::LeftButton);
        // This signal returns to the button page even when another page is current, here the
        // sensor page.
        PostMsg::GetInstance()->EmitSecondPageChange();
        QCOMPARE(Stack()->currentIndex(), 0);
        QVERIFY(Button("ButtonMain")->isChecked());
    }

    void devicesRecordsReachThePages()
    {
        DeviceAllInfo device;
        // The SensorName check further down depends on this model index being the current
        // device's.
        device.ModelIndex = 1;
        g_CurrentDevice.Set(device);
        FlashDataMap read{};
        read.SleepTime = 12;
        PostMsg* hub = PostMsg::GetInstance();

        // A full read, from the report thread, waiting for the pages.
        QVERIFY(RunOnWorkerThread([=] {
            hub->EmitUpDataLightUIButton(read);
            hub->EmitUpDataLightSensor(read);
        }));
        QVERIFY(m_Shell->ButtonPage()->ShownRecord() == read);
        QVERIFY(m_Shell->SensorPage()->ShownRecord() == read);
        QVERIFY(g_ButtonPageUpdated && g_SensorPageUpdated);
        QVERIFY(!g_ButtonPageLoading && !g_SensorPageLoading);
        QCOMPARE(m_Shell->ButtonPage()->SensorName(), QString("3950"));

        // The wait dialog's refresh leaves the flags of the full read alone.
        g_ButtonPageUpdated = false;
        g_SensorPageUpdated = false;
        FlashDataMap imported{};
        imported.SleepTime = 30;
        hub->EmitUpDataButtonUIC(imported);
        hub->EmitUpDataSensorUIB(imported);
        QVERIFY(m_Shell->ButtonPage()->ShownRecord() == imported);
        QVERIFY(m_Shell->SensorPage()->ShownRecord() == imported);
        QVERIFY(!g_ButtonPageUpdated && !g_SensorPageUpdated);

        // A device without data: the factory look.
        QVERIFY(RunOnWorkerThread([=] { hub->EmitFormReset(); }));
        // FlashDataMap{} is value-initialized, so the factory look means an all-default record on
        // both pages.
        QVERIFY(m_Shell->ButtonPage()->ShownRecord() == FlashDataMap{});
        QVERIFY(m_Shell->SensorPage()->ShownRecord() == FlashDataMap{});
    }

    void theMacroPageNamesTheMouseButtons()
    {
        PostMsg::GetInstance()->EmitAllLanguage(0);
        QCOMPARE(g_MouseButtonNameLeft, QString("Left button"));
        QCOMPARE(g_MouseButtonNameBack, QString("Back button"));
    }

    void batteryIsGreyBeforeAnyReport()
    {
        // A fresh shell rather than the shared one, so that no battery report has reached it yet.
        ShellHolder holder;
        Dialog shell(&holder);
        auto* bar = shell.findChild<QProgressBar*>("progressBar");
        QCOMPARE(bar->value(), 100);
        QVERIFY(bar->styleSheet().contains("rgb(191, 191, 191)"));
        QVERIFY(!shell.findChild<QLabel*>("label")->isVisibleTo(&shell));
    }

    void batteryFollowsReports_data()
    {
        QTest::addColumn<bool>("charging");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("text");
        // In these rows level 15 and below shows red and 16 and above shows green, whatever the
        // charging state. The percent flag adds the % sign ("16" without it), and charging shows
        // the charging label.
        const QString red = "rgb(152, 43, 34)";
        const QString green = "rgb(0, 255, 153)";
        QTest::newRow("15 is low") << false << 15 << true << red << "15%";
        QTest::newRow("16 is not, charging") << true << 16 << false << green << "16";
        QTest::newRow("empty") << false << 0 << true << red << "0%";
        QTest::newRow("full, charging") << true << 100 << true << green << "100%";
    }

    void batteryFollowsReports()
    {
        QFETCH(bool, charging);
        QFETCH(int, level);
        QFETCH(bool, percent);
        QFETCH(QString, colour);
        QFETCH(QString, text);

        // As the report callback does: from another thread, waiting for the shell.
        QVERIFY(RunOnWorkerThread([=] { PostMsg::GetInstance()->EmitBattery(charging, level, percent); }));

        auto* bar = m_Shell->findChild<QProgressBar*>("progressBar");
        QCOMPARE(bar->value(), level);
        QVERIFY2(bar->styleSheet().contains("::chunk {background-color: " + colour), qPrintable(bar->styleSheet()));
        QCOMPARE(m_Shell->findChild<QLabel*>("label")->isVisibleTo(m_Shell), charging);
        auto* number = m_Shell->findChild<QLabel*>("label_2");
        QCOMPARE(number->text(), text);
        // The number label holds the text but stays hidden in every row.
        QVERIFY(!number->isVisibleTo(m_Shell));
    }

    void recordingLocksThePageButtons()
    {
        const QList<QToolButton*> pageButtons = {Button("ButtonMain"), Button("SensorButton"), Button("MacroButton"),
                                                 Button("FormSetting"), Button("LightsButton")};
        const QList<QToolButton*> windowButtons = {Button("UpArrow"), Button("MinButton"), Button("CloseButton")};

        // Recording locks the five page buttons. The up arrow, minimise and close buttons stay
        // usable, so the pages can still be left.
        PostMsg::GetInstance()->EmitStartRecord(0);
        for (QToolButton* button : pageButtons)
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        for (QToolButton* button : windowButtons)
            QVERIFY(button->isEnabled());

        // A start for another macro index keeps the lock in place.
        PostMsg::GetInstance()->EmitStartRecord(7);
        QVERIFY(!Button("ButtonMain")->isEnabled());

        // Leaving the pages ends the recording, which unlocks them.
        g_MacroRecording = true;
        // Leaving the pages clears g_MacroRecording, which is set by hand here.
        PostMsg::GetInstance()->EmitSetMacroPage();
        QVERIFY(!g_MacroRecording);
        for (QToolButton* button : pageButtons)
            QVERIFY(button->isEnabled());
    }

    void escapeAndF12GoNowhere()
    {
        m_Holder->keys.clear();
        // Escape and F12 stop at the shell. Only A reaches the holder.
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_F12), int(Qt::Key_A)})
            QTest::keyClick(m_Shell, Qt::Key(key));
        QCOMPARE(m_Holder->keys, QList<int>{Qt::Key_A});
    }

    void aSecondWaitRequestJoinsTheOpenWaitDialog()
    {
        // Waits are scaled down to 2% so that the two wait runs end quickly.
        ScopedTimings fast(Timings::Scaled(0.02));
        // The device counts as reachable for this slot only. It is set back to false at the end,
        // and both page-updated flags start false.
        g_DeviceReachable = true;
        g_SensorPageUpdated = false;
        g_ButtonPageUpdated = false;
        QSignalSpy offline(PostMsg::GetInstance(), SIGNAL(SigMouseOffLineo(int)));
        QList<bool> visibleAtRunStart;
        // While the first run waits, the device thread asks again: a new pass.
        const QMetaObject::Connection runStart =
            connect(PostMsg::GetInstance(), &PostMsg::SigSetver, this, [&](int step) {
                // Only step 4 is of interest, taken here as the start of a run.
                if (step != 4)
                    return;
                visibleAtRunStart << m_Shell->WaitDialog()->isVisible();
                // Only the first run's start launches the second request, so exactly two runs
                // happen. The helper thread deletes itself once it has finished.
                if (visibleAtRunStart.size() == 1) {
                    QThread* pass = QThread::create([] { PostMsg::GetInstance()->EmitUpDataParam(0); });
                    connect(pass, &QThread::finished, pass, &QObject::deleteLater);
                    pass->start();
                }
            });

        // First a requested re-read.
        QVERIFY(RunOnWorkerThread([] { PostMsg::GetInstance()->EmitUpDataParam(1); }));
        // One offline signal arrives per run, so a count of 2 means both runs have ended.
        QTRY_COMPARE_EVENT(offline.count(), 2);
        disconnect(runStart);

        QCOMPARE(offline.at(0).at(0).toInt(), 0); // the wait-only run
        QCOMPARE(offline.at(1).at(0).toInt(), 1); // then the normal run
        QCOMPARE(visibleAtRunStart, (QList<bool>{true, true}));
        QTRY_VERIFY_EVENT(!m_Shell->WaitDialog()->isVisible());
        g_DeviceReachable = false;
    }

    // Leaves the pages, so it comes last. A macro saved on the macro page
    // waits its download spacing; the back arrow, clicked inside it, sends
    // the saved rows before the device link closes.
    void theBackArrowSendsTheMacroSavedInsideTheWait()
    {
        Timings timings;
        timings.macroFileRewriteMs = 1;
        timings.macroDownloadDelayMs = 60 * 60 * 1000; // the spacing never ends by itself here
        ScopedTimings slow(timings);
        const QByteArray path = SimCtl_PathOf("mouseB");
        // The device server is opened on mouseB, with its path given as both arguments, and is
        // expected to return 1. The globals set below make the pages treat mouseB as the current
        // device.
        QCOMPARE(UsbServerC_Start(path.constData(), path.constData(), IgnoreReports), 1);
        g_DevicePathC.Set(path);
        g_CurrentDevice.Set(DeviceAllInfo{});
        // Sending must be enabled for the key assignment and the macro save to reach the flash
        // record.
        g_SendEnabled = true;

        // A on the right key, then a left click added to its rows and saved.
        Buttoninterface* buttons = m_Shell->ButtonPage();
        QTest::mouseClick(Button("ButtonMain"), Qt::LeftButton);
        buttons->SlotUpDataButtonUIButton(FlashDataMap{});
        buttons->SlotUpDataConfigUI(0, 0, false); // what the cabled mouse reports: no profiles
        buttons->findChild<QToolButton*>("RightKey")->click();
        // Assigning the first macro to the right key shows in the flash record as type 6 on button
        // 1.
        buttons->MacroButtons.at(0)->click();
        QCOMPARE(int(SimDeviceFixture::FlashRecord("mouseB").Buttons[1].Type), 6);
        QTest::mouseClick(Button("MacroButton"), Qt::LeftButton);
        Macro* macros = m_Shell->MacroPage();
        auto* list = macros->findChild<QListWidget*>("listWidgetHong");
        QListWidgetItem* itemA = list->findItems("A", Qt::MatchExactly).value(0);
        QVERIFY(itemA);
        // The click goes to the item's centre on the viewport, so A is selected the way a user
        // selects it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(itemA).center());
        // Choice 4 adds the rows that the saved macro later carries as its third and fourth
        // events.
        macros->on_ChooseEvent_activated(4);
        macros->findChild<QAbstractButton*>("Save")->click();
        QCOMPARE(int(SimDeviceFixture::FlashRecord("mouseB").Macros[1].EventCount), 2); // the rows before the save

        // The one-hour download delay is still pending here, so only the way out can send the
        // saved rows.
        QTest::mouseClick(Button("UpArrow"), Qt::LeftButton);

        const FlashDataMap device = SimDeviceFixture::FlashRecord("mouseB");
        QCOMPARE(MacroBlockName(device.Macros[1]), QString("A"));
        // A's two original rows plus the two added ones give four, and the last of them is a
        // mouse-button event.
        QCOMPARE(int(device.Macros[1].EventCount), 4);
        QCOMPARE(int(device.Macros[1].Events[3].Kind), int(EventKindMouseButton));
    }
};

QTEST_MAIN(PageShellTest)
#include "tst_pageshell.moc"
