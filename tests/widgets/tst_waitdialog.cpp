/*
 * Drives UpDataParam, the wait dialog, in the modes its openers use: importing a settings file,
 * waiting only, and the normal run that reads the device or falls back to the model's cache. Each
 * test sets the globals the dialog reads and uses WaitRun to spy on PostMsg's page and offline
 * signals. NoticesWhileRunning calls StartTimer, the mode setter and exec in that order, and
 * closes any notice the dialog opens. SimDeviceFixture supplies the mouse records where a write or
 * read must reach a device. init scales timings down and clears the page, reachability and cache
 * state, so each test starts offline with no cache file.
 */
#include "common/EventWaits.h"
#include "common/SimDeviceFixture.h"
#include "common/TestFolders.h"

#include "core/LanguageLoader.h"
#include "core/PostMsg.h"
#include "core/Timing.h"
#include "device/DeviceCache.h"
#include "device/DeviceState.h"
#include "device/SettingsFile.h"
#include "widgets/UpDataParam.h"
#include "widgets/NoticeDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <cstring>

namespace {

// The cache file of the device set up in initTestCase; init deletes it, so each test decides
// whether a cache exists.
const QString CacheName = "Device_CID12_MID03.bin";

// Copies the first sizeof(FlashDataMap) bytes into a zeroed record, so the bytes given must be at
// least that long.
FlashDataMap RecordOf(const QByteArray& bytes)
{
    FlashDataMap record{};
    std::memcpy(&record, bytes.constData(), sizeof(record));
    return record;
}

// Reads the record mouseId holds at the time of the call, so tests can compare it before and after
// a run.
FlashDataMap FlashOf(const char* mouseId)
{
    return RecordOf(SimDeviceFixture::Record(mouseId));
}

// Runs the dialog as its openers do and answers the notices it opens.
struct WaitRun
{
    // The spies start at construction and count only later signals, so each test builds a WaitRun
    // just before its dialog.
    QSignalSpy offline{PostMsg::GetInstance(), SIGNAL(SigMouseOffLineo(int))};
    QSignalSpy sensorPage{PostMsg::GetInstance(), SIGNAL(SigUpDataSensorUIB(FlashDataMap))};
    QSignalSpy buttonPage{PostMsg::GetInstance(), SIGNAL(SigUpDataButtonUIC(FlashDataMap))};
    QSignalSpy settingsPage{PostMsg::GetInstance(), SIGNAL(SigFormB())};

    // The int argument of each offline signal, in order; for example, {0} means one notice of kind
    // 0.
    QList<int> OfflineNotices() const
    {
        QList<int> indexes;
        for (const QList<QVariant>& arguments : offline)
            indexes << arguments.at(0).toInt();
        return indexes;
    }
};

// Runs dialog as its openers do, after setMode, and closes every other modal
// dialog it opens meanwhile; their class names, in order.
template <typename SetMode>
QStringList NoticesWhileRunning(UpDataParam& dialog, SetMode setMode)
{
    // Every 5 ms, a modal widget other than dialog is recorded and closed, so a notice cannot
    // block exec; the timer lives on the stack and stops once this returns.
    QStringList notices;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // While the wait dialog runs, it is itself the active modal widget and must be left alone.
        if (modal && modal != &dialog) {
            notices << modal->metaObject()->className();
            modal->close();
        }
    });
    closer.start(5);
    // StartTimer, then the mode, then exec, in the order the openers call them.
    dialog.StartTimer();
    setMode();
    dialog.exec();
    return notices;
}

} // namespace

class WaitDialogTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Files;

private slots:
    void initTestCase()
    {
        // Copies configuration, language files and pictures, loads the languages, and names
        // CacheName as both cache names of the current device, so the cache functions and the
        // dialog use one file.
        UseTemporaryFolders();
        QVERIFY(CopyShippedFiles("usersetting/Config.ini"));
        QVERIFY(CopyShippedFiles("Language"));
        QVERIFY(CopyShippedFiles("Picture/WarningDialog"));
        LoadLanguageFiles();
        QDir().mkpath(DeviceCacheFolder());
        DeviceAllInfo device;
        device.ModelIndex = 0;
        device.Identity = 0x0312;
        g_CurrentDevice.Set(device);
        g_DeviceCacheName.Set(CacheName);
        g_DeviceCacheNameRead.Set(CacheName);
    }

    void init()
    {
        // Timings at a hundredth keep each run short; cleanupTestCase restores the defaults.
        SetTimings(Timings::Scaled(0.01));
        g_SensorPageUpdated = false;
        g_ButtonPageUpdated = false;
        g_DeviceReachable = false;
        g_DeviceOnline = false;
        // Marks the cache as already read, so a normal run loads it only where a test clears this
        // name.
        g_DeviceCacheNameRead.Set(CacheName);
        QFile::remove(DeviceCacheFolder() + "/" + CacheName);
    }

    void cleanupTestCase() { SetTimings(Timings()); }

    void importAppliesAFittingFile()
    {
        SimDeviceFixture sim;
        // Starts the USB server on the receiver path with a handler that ignores replies, and
        // points the device path there so the import's write reaches mouseA.
        UsbServerC_Start(SimCtl_PathOf("rx4k"), SimCtl_PathOf("rx4k"), [](unsigned char*, int, unsigned char*, int) {});
        g_DevicePathC.Set(SimCtl_PathOf("rx4k"));
        FlashDataMap imported = FlashOf("mouseA");
        // Two fields differ from mouseA's record, so a completed write shows on the device.
        imported.DpiLevelCount = 3;
        imported.SleepTime = 30;
        const QString path = m_Files.filePath("fits.bin");
        QVERIFY(ExportSettingsFile(path, imported));
        // Emptied, so the held record can match imported only if the import sets it.
        g_FlashData.Set(FlashDataMap{});

        WaitRun run;
        UpDataParam dialog;
        QVERIFY(NoticesWhileRunning(dialog, [&] { dialog.SetImportFile(path); }).isEmpty());

        QCOMPARE(g_ImportResult, 0);
        QVERIFY(g_FlashData.Snapshot() == imported);
        // QTRY, because the device's record may change only after the dialog ends.
        QTRY_VERIFY_EVENT(FlashOf("mouseA") == imported);
        QCOMPARE(run.sensorPage.count(), 1);
        QVERIFY(run.sensorPage.at(0).at(0).value<FlashDataMap>() == imported);
        QCOMPARE(run.buttonPage.count(), 1);
        QCOMPARE(run.settingsPage.count(), 1);
        QVERIFY(run.offline.isEmpty());
    }

    void importGuardHoldsAroundTheWrite_data()
    {
        QTest::addColumn<QString>("guard"); // what the guard's check meets or does
        QTest::newRow("lets it go") << "go";
        QTest::newRow("refuses") << "refuse";
        QTest::newRow("the device leaves under it") << "unplug";
        QTest::newRow("the device left while the file was chosen") << "asleep";
    }

    // The opener's guard runs before the device is written, and hears after
    // the write whether the record reached it. A refusal sends nothing and
    // shows nothing; a record that did not reach the device (gone under the
    // guard, or before it) is neither held nor shown, and the offline notice
    // says why.
    void importGuardHoldsAroundTheWrite()
    {
        QFETCH(QString, guard);
        SimDeviceFixture sim;
        UsbServerC_Start(SimCtl_PathOf("rx4k"), SimCtl_PathOf("rx4k"), [](unsigned char*, int, unsigned char*, int) {});
        g_DevicePathC.Set(SimCtl_PathOf("rx4k"));
        const FlashDataMap onDevice = FlashOf("mouseA");
        FlashDataMap imported = onDevice;
        imported.SleepTime = 30;
        const QString path = m_Files.filePath("guarded.bin");
        QVERIFY(ExportSettingsFile(path, imported));
        g_FlashData.Set(onDevice);
        // mouseA stops answering before the run, so the guard is never called and offline notice 0
        // follows.
        if (guard == "asleep")
            SimCtl_SetAwake("mouseA", 0);

        QStringList steps;
        // The first function runs before the write: it records whether the device still holds its
        // old record and whether it received the imported one, unplugs the receiver in the unplug
        // row, and refuses only in the refuse row. The second function hears whether the write
        // arrived.
        ImportGuard importGuard{[&](const FlashDataMap& record) {
                                    steps << (FlashOf("mouseA") == onDevice && record == imported ? "before"
                                                                                                  : "before, too late");
                                    if (guard == "unplug")
                                        SimCtl_Plug("rx4k", 0);
                                    return guard != "refuse";
                                },
                                [&](bool reached) { steps << (reached ? "reached" : "missed"); }};
        WaitRun run;
        UpDataParam dialog;
        QVERIFY(NoticesWhileRunning(dialog, [&] { dialog.SetImportFile(path, importGuard); }).isEmpty());

        if (guard == "go") {
            QCOMPARE(steps, QStringList({"before", "reached"}));
            QVERIFY(g_FlashData.Snapshot() == imported);
            QCOMPARE(run.buttonPage.count(), 1);
            QVERIFY(run.offline.isEmpty());
            return;
        }
        // For example, in the unplug row the guard runs, then the write misses; in the asleep row
        // nothing is called.
        const QMap<QString, QStringList> stepsOf{
            {"refuse", {"before"}}, {"unplug", {"before", "missed"}}, {"asleep", {}}};
        QCOMPARE(steps, stepsOf.value(guard));
        QCOMPARE(g_ImportResult, 0);
        // A refusal shows no notice; a missed write, or a device already gone, shows offline
        // notice 0.
        QCOMPARE(run.OfflineNotices(), guard == "refuse" ? QList<int>() : QList<int>{0});
        QVERIFY(g_FlashData.Snapshot() == onDevice);
        QVERIFY(run.sensorPage.isEmpty());
        QVERIFY(run.buttonPage.isEmpty());
        // After an unplug the device's record is not read back.
        if (guard != "unplug")
            QVERIFY(FlashOf("mouseA") == onDevice);
    }

    void importRefusesAFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");

        // Every row derives from one exported file and gives the g_ImportResult value expected
        // after the refusal.
        FlashDataMap record = FlashOf("mouseA");
        const QString exported = m_Files.filePath("whole.bin");
        QVERIFY(ExportSettingsFile(exported, record));
        QFile file(exported);
        file.open(QIODevice::ReadOnly);
        const QByteArray whole = file.readAll();

        QByteArray otherSensor = whole;
        // Rewrites four bytes at offset 20; the file must then be refused with result 2.
        otherSensor.replace(20, 4, "3950");
        // Keeps the first 32 bytes, then puts 7F FF FF F0 and 100 filler bytes; the row expects
        // the dialog to refuse the file with result 1.
        QByteArray hugeLength = whole.left(32) + QByteArray::fromHex("7FFFFFF0") + QByteArray(100, 'x');

        QTest::newRow("truncated") << whole.left(whole.size() - 1) << 1;
        QTest::newRow("huge length prefix") << hugeLength << 1;
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("other sensor") << otherSensor << 2;
        QTest::newRow("bytes after the last block") << whole + "x" << 1;

        // The values the pages cannot set: the file is refused before
        // anything reaches the record or the device.
        record.DpiLevelCount = 0;
        record.CurrentDpiLevel = 200;
        record.ReportRate = 99;
        record.ButtonDebounce = 250;
        // Reuses the same path; the earlier rows already hold their bytes.
        QVERIFY(ExportSettingsFile(exported, record));
        QFile unsettable(exported);
        unsettable.open(QIODevice::ReadOnly);
        QTest::newRow("values no page can set") << unsettable.readAll() << 1;
    }

    void importRefusesAFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        const QString path = m_Files.filePath("refused.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // A held record with one marked field shows whether a refused file leaves it untouched.
        FlashDataMap before{};
        before.SleepTime = 7;
        g_FlashData.Set(before);

        WaitRun run;
        UpDataParam dialog;
        const QStringList notices = NoticesWhileRunning(dialog, [&] { dialog.SetImportFile(path); });

        QCOMPARE(g_ImportResult, result);
        QVERIFY(g_FlashData.Snapshot() == before);
        // Every refusal opens exactly one InportFail notice.
        QCOMPARE(notices, QStringList{"InportFail"});
        QVERIFY(run.sensorPage.isEmpty());
        QVERIFY(run.buttonPage.isEmpty());
    }

    void waitOnly_data()
    {
        QTest::addColumn<bool>("pagesUpdated");
        QTest::addColumn<QList<int>>("offlineNotices");
        QTest::newRow("pages updated") << true << QList<int>();
        QTest::newRow("pages silent") << false << QList<int>{0};
    }

    void waitOnly()
    {
        QFETCH(bool, pagesUpdated);
        QFETCH(QList<int>, offlineNotices);
        g_SensorPageUpdated = pagesUpdated;
        g_ButtonPageUpdated = pagesUpdated;
        g_DeviceReachable = true;

        WaitRun run;
        UpDataParam dialog;
        // An event posted when the run starts is handled while the dialog
        // still waits: the window is never frozen.
        bool handledWhileWaiting = false;
        // SigSetver is taken as emitted at run start; the zero-delay timer it posts runs only if
        // the event loop turns while the dialog is shown.
        QObject::connect(PostMsg::GetInstance(), &PostMsg::SigSetver, &dialog, [&] {
            QTimer::singleShot(0, &dialog, [&] { handledWhileWaiting = dialog.isVisible(); });
        });
        QVERIFY(NoticesWhileRunning(dialog, [&] { dialog.SetWaitOnly(); }).isEmpty());

        QVERIFY(handledWhileWaiting);
        QCOMPARE(run.OfflineNotices(), offlineNotices);
        // The wait-only mode leaves the page flags to the next read.
        QCOMPARE(bool(g_SensorPageUpdated), pagesUpdated);
        QVERIFY(run.sensorPage.isEmpty());
    }

    void normalWithAnAnsweringDevice_data()
    {
        QTest::addColumn<bool>("pagesUpdated");
        QTest::addColumn<QList<int>>("offlineNotices");
        QTest::newRow("pages updated") << true << QList<int>();
        QTest::newRow("pages silent") << false << QList<int>{1};
    }

    void normalWithAnAnsweringDevice()
    {
        QFETCH(bool, pagesUpdated);
        QFETCH(QList<int>, offlineNotices);
        g_SensorPageUpdated = pagesUpdated;
        g_ButtonPageUpdated = pagesUpdated;
        g_DeviceReachable = true;
        // Reachable and online, so the normal run reads the device and writes the cache.
        g_DeviceOnline = true;
        FlashDataMap current{};
        current.SleepTime = 9;
        g_FlashData.Set(current);

        WaitRun run;
        UpDataParam dialog;
        QVERIFY(NoticesWhileRunning(dialog, [] {}).isEmpty());

        QCOMPARE(run.OfflineNotices(), offlineNotices);
        // The normal run clears both page flags, whatever they were before.
        QVERIFY(!g_SensorPageUpdated && !g_ButtonPageUpdated);
        // The model's first connection creates its offline cache.
        FlashDataMap cached{};
        QVERIFY(LoadDeviceCache(CacheName, cached));
        QVERIFY(cached == current);
    }

    // Opened offline, nothing read from the model since the start: its file
    // is shown and becomes the record held.
    void normalWithoutTheDeviceShowsTheCache()
    {
        SimDeviceFixture sim;
        FlashDataMap cached = FlashOf("mouseA");
        cached.SleepTime = 30;
        QVERIFY(SaveDeviceCache(CacheName, cached));
        // Nothing read from the model yet, so the run loads the cache file and then records its
        // name as read.
        g_DeviceCacheNameRead.Set(QString());

        WaitRun run;
        UpDataParam dialog;
        QVERIFY(NoticesWhileRunning(dialog, [] {}).isEmpty());

        QCOMPARE(run.OfflineNotices(), QList<int>{0});
        QCOMPARE(run.sensorPage.count(), 1);
        QVERIFY(run.sensorPage.at(0).at(0).value<FlashDataMap>() == cached);
        QCOMPARE(run.settingsPage.count(), 1);
        QVERIFY(g_FlashData.Snapshot() == cached);
        QCOMPARE(g_DeviceCacheNameRead.Snapshot(), CacheName);
    }

    void normalWithoutTheDeviceOrACache()
    {
        // init removed the cache file, so the run finds no record to show.
        g_DeviceCacheNameRead.Set(QString());
        WaitRun run;
        UpDataParam dialog;
        QVERIFY(NoticesWhileRunning(dialog, [] {}).isEmpty());

        QCOMPARE(run.OfflineNotices(), QList<int>{0});
        QVERIFY(run.sensorPage.isEmpty());
    }

    void textAndColourOfTheLabel()
    {
        // The mode global is read at construction, so it is set before each dialog and reset to 0
        // for the second one.
        g_UpDataParamImportMode = 1;
        UpDataParam importing;
        g_UpDataParamImportMode = 0;
        UpDataParam waiting;

        auto* importLabel = importing.findChild<QLabel*>("label");
        auto* waitLabel = waiting.findChild<QLabel*>("label");
        QCOMPARE(importLabel->text(), QString("Please wait, the configuration is being imported"));
        QCOMPARE(waitLabel->text(), QString("Please wait, the settings are being updated"));
        // Polishing applies the style sheet, so the palette shows the label's white text.
        waitLabel->ensurePolished();
        QCOMPARE(waitLabel->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
};

QTEST_MAIN(WaitDialogTest)
#include "tst_waitdialog.moc"
