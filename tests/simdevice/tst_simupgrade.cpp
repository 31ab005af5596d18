/*
 * Drives firmware upgrades through the simulated device library, then checks progress reports,
 * results, device state and boot-mode handling. Upgrade callbacks run on the library's upgrade
 * thread and append the first three bytes of each report to a mutex-guarded list. The test thread
 * reads that list through Reports and Results. Most tests put the simulator on a manual clock and
 * move it with Advance, which then waits until everything that time produced has been delivered,
 * so timing checks are exact to the millisecond. A table-driven test covers successes, scripted
 * failures and refused starts, reading each device's fw, boot and busy values back from the
 * fixture.
 */
#include "common/EventWaits.h"
#include "common/SimDeviceFixture.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Guards g_upgradeReports, which the upgrade thread appends to while the test thread reads and
// clears it.
QMutex g_mutex;
QList<QByteArray> g_upgradeReports;
QByteArray g_chainedImage;
// Stays -1 until the chained start runs; the test then waits for 1, which is a true return from
// UsbUpgrade_Start.
int g_chainedStart = -1;

void RecordUpgradeReport(unsigned char* report)
{
    QMutexLocker lock(&g_mutex);
    // Only three bytes are kept: Results reads the second byte to pick out results and the third
    // as their value.
    g_upgradeReports << QByteArray(reinterpret_cast<char*>(report), 3);
}

// The repair flow starts the mouse upgrade from inside the receiver's result.
void StartNextOnSuccess(unsigned char* report)
{
    RecordUpgradeReport(report);
    // Runs only on a success result, and only once, because the global image is cleared before the
    // nested start.
    if (report[1] == 2 && report[2] == 1 && !g_chainedImage.isEmpty()) {
        const QByteArray image = g_chainedImage;
        g_chainedImage.clear();
        g_chainedStart = UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(image.constData()),
                                          RecordUpgradeReport, 10000);
    }
}

QList<QByteArray> Reports()
{
    QMutexLocker lock(&g_mutex);
    return g_upgradeReports;
}

// Keeps the third byte of each report whose second byte is 2, in arrival order, and drops the
// progress reports.
QList<int> Results()
{
    QList<int> results;
    for (const QByteArray& report : Reports())
        if (report[1] == 2)
            results << report[2];
    return results;
}

QByteArray ShippedImage(const QString& name)
{
    QFile file(QString(QUORVANE_TEST_PROGRAM_DIR) + "/bin/" + name + ".bin");
    // An unreadable file gives an empty array, which the size check in the first test would catch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Start(const QByteArray& image, UsbUpgradeCallback callback = RecordUpgradeReport)
{
    // A null array becomes nullptr, so the "no image" row reaches the library's null path. The
    // 10000 ms timeout is what the "hangs" row relies on.
    return UsbUpgrade_Start(image.isNull() ? nullptr : reinterpret_cast<const unsigned char*>(image.constData()),
                            callback, 10000);
}

// Lets device time pass and waits until the upgrade thread has delivered
// what that time brought.
void Advance(int ms)
{
    SimCtl_Advance(ms);
    // Waiting for SimCtl_Undelivered to reach zero makes the checks after each Advance see every
    // report that the advanced time produced.
    QVERIFY(QTest::qWaitFor([] { return SimCtl_Undelivered() == 0; }, EventWaitLimitMs));
}

int FoundOn(const char* pid)
{
    // Starts at 5 and is read back after the call as the number of devices found with that product
    // id.
    int count = 5;
    UsbFinderC_FindHidDevicesByDefaultDeviceId("2F1E", pid, &count);
    return count;
}

}

class SimUpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QMutexLocker lock(&g_mutex);
        g_upgradeReports.clear();
    }

    void shippedImagesAreNewerThanTheDefaultDevices()
    {
        const QByteArray mouse = ShippedImage("QV_M03_MS");
        const QByteArray receiver = ShippedImage("QV_M03_RX4K");
        QVERIFY(mouse.size() > 728 && receiver.size() > 728);
        // The compared bytes are fixed header fields of the shipped images; the name at offset 87
        // is read up to its first zero byte.
        QCOMPARE(QByteArray(mouse.constData() + 16, 7).toHex(), QByteArray("03010000d21203"));
        QCOMPARE(QByteArray(receiver.constData() + 16, 7).toHex(), QByteArray("02010000d31203"));
        QCOMPARE(QByteArray(receiver.constData() + 87), QByteArray("QV_M03_RX4K"));
    }

    // Traced on the manual clock: after 1499 ms there is nothing, and at 1500 ms the first
    // progress report arrives. At 2498 ms there is still no result, and at 2500 ms it comes, with
    // the last progress report just before it.
    void progressAndResultKeepTheirFloors()
    {
        SimDeviceFixture sim;
        SimCtl_SetManualClock(1);
        QVERIFY(Start(ShippedImage("QV_M03_RX4K")));
        // While the upgrade runs, the receiver must not show as online.
        QVERIFY(!UsbFinderC_GetDeviceOnLine(SimCtl_PathOf("rx4k")));

        Advance(1499);
        QVERIFY(Reports().isEmpty());
        Advance(1);
        QTRY_COMPARE_EVENT(Reports().size(), 1);
        QCOMPARE(Reports().first().toHex(), QByteArray("070100"));
        Advance(998);
        QVERIFY(Results().isEmpty());
        Advance(2);
        QTRY_COMPARE_EVENT(Results(), QList<int>{1});
        QCOMPARE(Reports().at(Reports().size() - 2).toHex(), QByteArray("070164"));
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("boot");

        const QByteArray receiverImage = ShippedImage("QV_M03_RX4K");
        const QByteArray mouseImage = ShippedImage("QV_M03_MS");
        QByteArray damaged = receiverImage;
        // Changes a single bit at offset 1000; the start must refuse the image.
        damaged[1000] = char(damaged[1000] ^ 1);
        // A length word larger than any device's flash is refused from the
        // header alone: nothing past it is read.
        QByteArray huge = receiverImage.left(1500);
        // Writes 16 MiB into the leading little-endian length word of an image cut to 1500 bytes.
        qToLittleEndian<quint32>(16 * 1024 * 1024, huge.data());
        QByteArray tooShort = receiverImage;
        qToLittleEndian<quint32>(100, tooShort.data());
        const QList<int> success{1};
        const QList<int> failure{0};

        // Rows that refuse a start or roll back expect the receiver's unchanged fw 257 and boot 0;
        // rows that stop mid-write expect fw 0 and boot 1.
        QTest::newRow("receiver updated") << "default" << receiverImage << "" << true << success << "rx4k" << "258" << "0";
        QTest::newRow("mouse on its cable updated") << "cable-and-receiver" << mouseImage << "" << true << success
                                                    << "mouseA" << "259" << "0";
        QTest::newRow("failure leaves boot mode") << "default" << receiverImage << "fail 40" << true << failure
                                                  << "rx4k" << "0" << "1";
        QTest::newRow("interrupted") << "default" << receiverImage << "interrupt 60" << true << failure << "rx4k"
                                     << "0" << "1";
        QTest::newRow("failure with rollback") << "default" << receiverImage << "fail-rollback 40" << true << failure
                                               << "rx4k" << "257" << "0";
        QTest::newRow("rejected") << "default" << receiverImage << "reject" << true << failure << "rx4k" << "257" << "0";
        // The device stops answering mid-write and no result ever comes; the
        // library gives the write up after the caller's timeout, leaving the
        // device in boot mode and free for the next start.
        QTest::newRow("hangs") << "default" << receiverImage << "hang 30" << true << QList<int>{} << "rx4k" << "0"
                               << "1";
        // Every refused row still expects one failure result, so a refused start reports through
        // the callback as well.
        QTest::newRow("mouse not on its cable") << "default" << mouseImage << "" << false << failure << "mouseA"
                                                << "258" << "0";
        QTest::newRow("two fitting mice") << "duplicate" << mouseImage << "" << false << failure << "mouseA" << "258"
                                          << "0";
        QTest::newRow("damaged image") << "default" << damaged << "" << false << failure << "rx4k" << "257" << "0";
        QTest::newRow("length beyond any flash") << "default" << huge << "" << false << failure << "rx4k" << "257" << "0";
        QTest::newRow("length shorter than the header") << "default" << tooShort << "" << false << failure << "rx4k"
                                                        << "257" << "0";
        QTest::newRow("no image") << "default" << QByteArray() << "" << false << failure << "rx4k" << "257" << "0";
    }

    void outcomes()
    {
        QFETCH(QString, scenario);
        QFETCH(QByteArray, image);
        QFETCH(QString, outcome);
        QFETCH(bool, started);
        QFETCH(QList<int>, results);
        QFETCH(QString, device);
        QFETCH(QString, firmware);
        QFETCH(QString, boot);
        // The scenario names the fixture's device set; "duplicate" and "cable-and-receiver" change
        // which mice are present.
        SimDeviceFixture sim(scenario.toLatin1().constData());
        SimCtl_SetManualClock(1);
        if (!outcome.isEmpty())
            QVERIFY(SimCtl_Command(("upgrade-outcome " + outcome).toLatin1().constData()));

        QCOMPARE(Start(image), started);
        // 20000 ms passes well beyond the 10000 ms timeout given by Start, so the "hangs" row ends
        // as well.
        Advance(20000);

        QTRY_COMPARE_EVENT(Results(), results);
        const QByteArray id = device.toLatin1();
        QCOMPARE(SimDeviceFixture::Value(id.constData(), "fw"), firmware);
        QCOMPARE(SimDeviceFixture::Value(id.constData(), "boot"), boot);
        // No row may leave the device busy, whichever way it ended.
        QCOMPARE(SimDeviceFixture::Value(id.constData(), "busy"), QString("0"));
    }

    void bootModeHidesTheDeviceUntilItIsRewritten()
    {
        SimDeviceFixture sim;
        SimCtl_SetManualClock(1);
        const QByteArray image = ShippedImage("QV_M03_RX4K");
        // Scripts the first start to fail, leaving the receiver in boot mode, where its normal
        // product id finds nothing.
        SimCtl_SetUpgradeOutcome(211, "fail", 40, 0);
        QVERIFY(Start(image));
        Advance(20000);
        QCOMPARE(FoundOn("5104"), 0);
        int count = 5;
        QVERIFY(UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()), &count));
        QCOMPARE(count, 1);
        const char* const* logs = UsbUpgradeC_GetLogs();
        // Entries 4 and 6 of the library's log array carry the result line and the boot-mode line.
        QCOMPARE(QString(logs[4]), QString("result failure"));
        QCOMPARE(QString(logs[6]), QString("boot mode yes"));

        // A second start on the same image rewrites the device in boot mode, which makes it
        // visible under 5104 again and leaves no boot devices.
        QVERIFY(Start(image));
        Advance(20000);
        QTRY_COMPARE_EVENT(Results(), QList<int>({0, 1}));
        QCOMPARE(FoundOn("5104"), 1);
        QVERIFY(!UsbUpgradeC_FindBootDevices(reinterpret_cast<const unsigned char*>(image.constData()), &count));
        QCOMPARE(count, 0);
    }

    void aSecondStartWhileOneRunsFails()
    {
        SimDeviceFixture sim("cable-and-receiver");
        SimCtl_SetManualClock(1);
        QVERIFY(Start(ShippedImage("QV_M03_RX4K")));
        QVERIFY(!Start(ShippedImage("QV_M03_MS")));
        Advance(20000);
        // The refused second start reports its failure before the running upgrade reports success.
        QTRY_COMPARE_EVENT(Results(), QList<int>({0, 1}));
    }

    void upgradeStartedFromInsideAResult()
    {
        SimDeviceFixture sim("cable-and-receiver");
        SimCtl_SetManualClock(1);
        g_chainedStart = -1;
        g_chainedImage = ShippedImage("QV_M03_MS");
        QVERIFY(Start(ShippedImage("QV_M03_RX4K"), StartNextOnSuccess));
        Advance(20000);
        // The start made inside the receiver's result callback must be accepted, and the chained
        // mouse upgrade must bring mouseA to fw 259.
        QTRY_COMPARE_EVENT(g_chainedStart, 1);
        Advance(20000);
        QTRY_COMPARE_EVENT(Results(), QList<int>({1, 1}));
        QCOMPARE(SimDeviceFixture::Value("mouseA", "fw"), QString("259"));
    }

    void unpluggingDuringAnUpgradeFailsIt()
    {
        SimDeviceFixture sim;
        SimCtl_SetManualClock(1);
        QVERIFY(Start(ShippedImage("QV_M03_RX4K")));
        Advance(1000);
        // Unplugged 1000 ms into the upgrade, the receiver must fail it; after replugging, it
        // stays in boot mode and is hidden from the normal search.
        SimCtl_Plug("rx4k", 0);
        Advance(20000);
        QTRY_COMPARE_EVENT(Results(), QList<int>{0});
        SimCtl_Plug("rx4k", 1);
        QCOMPARE(FoundOn("5104"), 0);
        QCOMPARE(SimDeviceFixture::Value("rx4k", "boot"), QString("1"));
    }
};

QTEST_GUILESS_MAIN(SimUpgradeTest)
#include "tst_simupgrade.moc"
