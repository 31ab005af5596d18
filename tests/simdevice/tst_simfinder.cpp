/*
 * Tests the simulated HID finder calls against a scenario loaded by SimDeviceFixture: searching by
 * vendor and product id, identity and version queries, online and address answers, receiver
 * options, refusal of null or unknown arguments, and the flash record round trip through the
 * server. Each test creates its own fixture (the default scenario unless one is named) and only
 * then looks up device paths with SimCtl_PathOf, because paths come from the loaded scenario.
 * SimCtl_* calls change device state between queries, so the order of calls within a test is part
 * of what it checks. Tests that need reports bind the server with ReportRecorder::Callback and
 * wait for the recorded reports with QTRY_COMPARE_EVENT.
 */
#include "ReportRecorder.h"
#include "common/EventWaits.h"
#include "common/SimDeviceFixture.h"

#include <QtTest>

namespace {

// Runs a default-id search and copies the returned paths into strings. count goes in as the most
// paths wanted (5 by default) and comes back as the number found. The loop is bounded by that
// returned count, so a search that finds nothing gives an empty list without reading paths.
QStringList Found(const char* vid, const char* pid, int count = 5)
{
    char** paths = UsbFinderC_FindHidDevicesByDefaultDeviceId(vid, pid, &count);
    QStringList found;
    for (int i = 0; i < count; ++i)
        found << QString::fromLatin1(paths[i]);
    return found;
}

QByteArray AddressAnswer(const char* path)
{
    // Prefilling with 0xFF shows which bytes the call wrote. The tests expect all 10 bytes to be
    // overwritten, even for a path that no longer exists, where every byte becomes zero.
    QByteArray answer(10, '\xFF');
    UsbFinderC_GetDeviceOnLineWithUsbAddress(path, reinterpret_cast<unsigned char*>(answer.data()));
    return answer;
}

}

class SimFinderTest : public QObject {
    Q_OBJECT

private slots:
    // Ids are passed as text. The rows check that a "0x" prefix and lower case still match, and
    // that a mouse is not listed under a product id it is not currently using. They also check
    // that another vendor or a non-hex product id finds nothing. Expected results are scenario
    // device ids, turned into paths by the test.
    void searchesListPresentDevicesByVendorAndProduct_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("cable mouse") << "2F1E" << "5002" << QStringList{"mouseB"};
        QTest::newRow("4K receiver, prefix and lower case") << "0x2f1e" << "5104" << QStringList{"rx4k"};
        QTest::newRow("mouse not on its cable") << "2F1E" << "5001" << QStringList{};
        QTest::newRow("other vendor") << "2F1F" << "5002" << QStringList{};
        QTest::newRow("not a number") << "2F1E" << "zz" << QStringList{};
    }

    void searchesListPresentDevicesByVendorAndProduct()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QStringList, ids);
        SimDeviceFixture sim;
        QStringList paths;
        // The ids are mapped to paths only after the fixture exists, since SimCtl_PathOf reads the
        // loaded scenario.
        for (const QString& id : ids)
            paths << SimCtl_PathOf(id.toLatin1().constData());
        // A QStringList comparison also checks order, so the search must list devices in the same
        // order as the expected ids.
        QCOMPARE(Found(vid.toLatin1().constData(), pid.toLatin1().constData()), paths);
    }

    void searchesKeepToTheCountAndTheScenarioOrder()
    {
        // In the "duplicate" scenario two devices share vendor 2F1E and product 5001. This lets
        // the test check both the cap set by count and the scenario order.
        SimDeviceFixture sim("duplicate");
        const QStringList both{SimCtl_PathOf("mouseA"), SimCtl_PathOf("mouseA2")};
        QCOMPARE(Found("2F1E", "5001"), both);
        // With count 1 only the first path in scenario order is returned.
        QCOMPARE(Found("2F1E", "5001", 1), QStringList{both.first()});
        int count = 5;
        UsbFinderC_FindHidDevicesByDeviceId("2F1E", "5001", 1, 1, &count);
        // count went in as 5 and must come back as 1, so in this overload the call's own
        // arguments, not count, limit the result.
        QCOMPARE(count, 1);

        // A path the program keeps outlives the array of the next search.
        count = 5;
        // Index 1 is mouseA2. The pointer is taken from this result's array before the next search
        // replaces that array.
        const char* kept = UsbFinderC_FindHidDevicesByDeviceId("2F1E", "5001", 1, 5, &count)[1];
        Found("2F1E", "5104");
        // The kept string must still read as mouseA2's path after the unrelated search for product
        // 5104.
        QCOMPARE(QString(kept), both.last());
    }

    void identificationAndVersions()
    {
        SimDeviceFixture sim;
        const char* receiver = SimCtl_PathOf("rx4k");
        const char* mouse = SimCtl_PathOf("mouseB");

        const UsbDeviceInfo receiverInfo = UsbFinderC_GetDeviceInfo(receiver);
        QCOMPARE(receiverInfo.identity, 0x0312);   // the paired mouse: MID 3, CID 18
        // kind is 1 for the receiver and 2 for the mouse on its cable.
        QCOMPARE(receiverInfo.kind, 1);
        const UsbDeviceInfo mouseInfo = UsbFinderC_GetDeviceInfo(mouse);
        // By the same layout as above, this is MID 4 with CID 18 (0x12).
        QCOMPARE(mouseInfo.identity, 0x0412);
        QCOMPARE(mouseInfo.kind, 2);

        unsigned char attributes[12] = {};
        QVERIFY(UsbFinderC_GetUsbDeviceAttribute(receiver, attributes));
        // Bytes 8 and 9 form a 16-bit value with the low byte first: for example, bytes 0x01 and
        // 0x01 give 0x0101.
        QCOMPARE(attributes[9] << 8 | attributes[8], 0x0101);
        QVERIFY(UsbFinderC_GetUsbDeviceAttribute(mouse, attributes));
        QCOMPARE(attributes[9] << 8 | attributes[8], 0x0100);

        QCOMPARE(UsbFinderC_GetVersion(receiver), 0x0102);   // its mouse's firmware
        int version = 0;
        // The receiver's slave version, 0x0101, equals the value read from its attribute bytes
        // above.
        QVERIFY(UsbFinderC_GetSlaveVersion(receiver, &version));
        QCOMPARE(version, 0x0101);
        // The cable mouse has no slave version, so the call returns false. version keeps its old
        // value and is not checked.
        QVERIFY(!UsbFinderC_GetSlaveVersion(mouse, &version));
    }

    void onlineAnswers()
    {
        SimDeviceFixture sim;
        const char* receiver = SimCtl_PathOf("rx4k");
        // The receiver counts as online through its paired mouse, mouseA, which is awake in the
        // default scenario.
        QVERIFY(UsbFinderC_GetDeviceOnLine(receiver));
        QVERIFY(UsbFinderC_GetDeviceOnLine(SimCtl_PathOf("mouseB")));
        // An unknown path is reported as offline instead of failing.
        QVERIFY(!UsbFinderC_GetDeviceOnLine("a"));
        // The 10-byte answer is six zero bytes, then one online byte (01), then three address
        // bytes. The receiver gives a1b2c3, while the cable mouse below gives zeros.
        QCOMPARE(AddressAnswer(receiver).toHex(), QByteArray("000000000000" "01" "a1b2c3"));
        QCOMPARE(AddressAnswer(SimCtl_PathOf("mouseB")).toHex(), QByteArray("000000000000" "01" "000000"));
        QCOMPARE(AddressAnswer("simhid://2f1e/5104/gone").toHex(), QByteArray(20, '0'));

        // Putting the paired mouse to sleep makes the receiver go offline. The online byte drops
        // to 00, but the address bytes stay.
        SimCtl_SetAwake("mouseA", 0);
        QVERIFY(!UsbFinderC_GetDeviceOnLine(receiver));
        QCOMPARE(AddressAnswer(receiver).toHex(), QByteArray("000000000000" "00" "a1b2c3"));

        SimCtl_SetAwake("mouseA", 1);
        SimCtl_SetCable("mouseA", 1);   // on its cable the mouse leaves the radio
        QVERIFY(!UsbFinderC_GetDeviceOnLine(receiver));
        // On its cable, mouseA is reachable by its own path. Its answer carries the same three
        // address bytes that the receiver reported.
        QVERIFY(UsbFinderC_GetDeviceOnLine(SimCtl_PathOf("mouseA")));
        QCOMPARE(AddressAnswer(SimCtl_PathOf("mouseA")).toHex(), QByteArray("000000000000" "01" "a1b2c3"));
    }

    void identityDelayIsCountedInCallsAfterEachPlug()
    {
        SimDeviceFixture sim;
        const char* receiver = SimCtl_PathOf("rx4k");
        // A delay of 3 means the first three identity queries after a plug answer 0, and the
        // fourth gives the real identity.
        SimCtl_SetIdentityDelay("rx4k", 3);
        for (int call = 0; call < 3; ++call)
            QCOMPARE(UsbFinderC_GetDeviceInfo(receiver).identity, 0);
        QCOMPARE(UsbFinderC_GetDeviceInfo(receiver).identity, 0x0312);

        SimCtl_Plug("rx4k", 0);
        // Unplugging and plugging in again restarts the count, so the next query answers 0 again.
        SimCtl_Plug("rx4k", 1);
        QCOMPARE(UsbFinderC_GetDeviceInfo(receiver).identity, 0);
    }

    void receiverOptions()
    {
        SimDeviceFixture sim;
        const char* receiver = SimCtl_PathOf("rx4k");
        // The mode is preset to 's' so the check below shows that refused calls leave it
        // unwritten.
        unsigned char mode = 's';
        QVERIFY(!UsbFinderC_GetLongRangeMode(SimCtl_PathOf("mouseB"), &mode));
        QVERIFY(!UsbFinderC_GetLongRangeMode("simhid://2f1e/5104/gone", &mode));
        QCOMPARE(mode, 's');
        QVERIFY(UsbFinderC_SetLongRangeMode(receiver, 1));
        QVERIFY(UsbFinderC_GetLongRangeMode(receiver, &mode));
        QCOMPARE(mode, 1);

        // Raw bytes are cast to DongleRGB. The comparison below covers 10 bytes, which the 10
        // initialisers of chosen require of HIDUSB_DONGLERGB_SIZE.
        unsigned char led[HIDUSB_DONGLERGB_SIZE] = {};
        QVERIFY(UsbFinderC_Get4KDongleRGBValue(receiver, reinterpret_cast<DongleRGB*>(led)));
        QCOMPARE(led[0], 1);
        const unsigned char chosen[HIDUSB_DONGLERGB_SIZE] = {3, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QVERIFY(UsbFinderC_Set4KDongleRGB(receiver, reinterpret_cast<const DongleRGB*>(chosen)));
        QVERIFY(UsbFinderC_Get4KDongleRGBValue(receiver, reinterpret_cast<DongleRGB*>(led)));
        // Whatever was written with Set must read back byte for byte.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(led), 10), QByteArray(reinterpret_cast<const char*>(chosen), 10));
        // A cable mouse has no dongle light, so reading it is refused.
        QVERIFY(!UsbFinderC_Get4KDongleRGBValue(SimCtl_PathOf("mouseB"), reinterpret_cast<DongleRGB*>(led)));
    }

    void badCallsAreRefusedWithoutHarm()
    {
        SimDeviceFixture sim;
        const char* receiver = SimCtl_PathOf("rx4k");
        int count = 5;
        // Null ids still return a non-null array, but count is set to 0.
        QVERIFY(UsbFinderC_FindHidDevicesByDefaultDeviceId(nullptr, nullptr, &count));
        QCOMPARE(count, 0);
        // Without a count pointer the search returns null.
        QVERIFY(!UsbFinderC_FindHidDevicesByDeviceId("2F1E", "5104", 1, 5, nullptr));
        QCOMPARE(UsbFinderC_GetDeviceInfo(nullptr).identity, 0);
        QVERIFY(!UsbFinderC_GetUsbDeviceAttribute(receiver, nullptr));
        QVERIFY(!UsbFinderC_GetDeviceOnLineWithUsbAddress(receiver, nullptr));
        QVERIFY(!UsbFinderC_GetSlaveVersion(receiver, nullptr));
        QVERIFY(!UsbFinderC_Get4KDongleRGBValue(receiver, nullptr));
        QVERIFY(!UsbFinderC_Set4KDongleRGB(nullptr, nullptr));
        QVERIFY(!UsbFinderC_GetLongRangeMode(receiver, nullptr));
        QVERIFY(!UsbFinderC_SetDongleIDToMouse(nullptr, nullptr));
        QVERIFY(!UsbFinderC_OpenDevice("nowhere"));
        QVERIFY(!UsbFinderC_ReadWriteDeviceData(nullptr, nullptr, 40));
        QCOMPARE(ProtocolDataUpdate(nullptr), 0);
        QCOMPARE(ProtocolDataParser(nullptr, nullptr), 0);
        // These four functions return nothing. The only check is that null arguments do not crash.
        BufferToDPILed(nullptr, nullptr);
        BufferToLedBar(nullptr, nullptr);
        GetDeviceBatteryStatus(nullptr, nullptr);
        GetDeviceStatusChanged(nullptr, nullptr);
        // count is expected to be reset to 0 even though the call fails.
        QVERIFY(!UsbUpgradeC_FindBootDevices(nullptr, &count));
        QCOMPARE(count, 0);

        // Nothing bound: requests are journalled as unanswered.
        QCOMPARE(UsbServer_ReadAllFlashData(), 0);
        QCOMPARE(UsbServer_SetClearSetting(), 0);
        QCOMPARE(UsbServer_EnterDonglePairOnlyCid(18), 0);
        QVERIFY(SimDeviceFixture::Journal().contains("UsbServer_ReadAllFlashData -> no answer: offline"));
        // Starting the server with null arguments or unknown paths returns 0. Nothing is then
        // bound, so the battery read below also returns 0.
        QCOMPARE(UsbServerC_Start(nullptr, nullptr, nullptr), 0);
        QCOMPARE(UsbServerC_Start("nowhere", "nowhere", ReportRecorder::Callback), 0);
        QCOMPARE(UsbServer_ReadBatteryLevel(), 0);
    }

    void garbageRecordIsStoredAsAValidImage()
    {
        SimDeviceFixture sim;
        ReportRecorder::Clear();
        UsbServerC_Start(SimCtl_PathOf("mouseB"), SimCtl_PathOf("mouseB"), ReportRecorder::Callback);
        QByteArray garbage(HIDUSB_RECORD_SIZE, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 2654435761u) >> 13);
        // An update made of arbitrary bytes is still accepted and returns 1.
        QCOMPARE(ProtocolDataUpdate(reinterpret_cast<const FlashDataMap*>(garbage.constData())), 1);
        UsbServer_ReadAllFlashData();
        // Reading all flash data produces exactly one report, whose payload is parsed back below.
        QTRY_COMPARE_EVENT(ReportRecorder::Count(), 1);

        QByteArray parsed(HIDUSB_RECORD_SIZE, '\0');
        QCOMPARE(ProtocolDataParser(reinterpret_cast<const unsigned char*>(ReportRecorder::Reports().first().payload.constData()),
                                    reinterpret_cast<FlashDataMap*>(parsed.data())),
                 1);
        // Only the first 956 bytes have to survive the round trip.
        QCOMPARE(parsed.left(956), garbage.left(956));
    }

    void shortInjectedReportsArePadded()
    {
        SimDeviceFixture sim;
        ReportRecorder::Clear();
        UsbServerC_Start(SimCtl_PathOf("mouseB"), SimCtl_PathOf("mouseB"), ReportRecorder::Callback);
        const unsigned char header[1] = {0x5A};
        const unsigned char payload[7] = {1, 2, 3, 4, 5, 6, 7};
        // The raw report has a 1-byte header and a 7-byte payload. The recorder shows the padding
        // that the library added after the payload.
        SimCtl_InjectRaw(header, 1, payload, 7);
        SimCtl_Inject(8, 0, 1, payload, 7);
        // Both injected reports must arrive. The one sent through SimCtl_Inject is expected with
        // status 1.
        QTRY_COMPARE_EVENT(ReportRecorder::Count(), 2);

        const RecordedReport raw = ReportRecorder::Reports().at(0);
        QCOMPARE(raw.headerLength, 1);
        QCOMPARE(raw.payload.size(), 7);
        QCOMPARE(raw.paddingAfterPayload, QByteArray(16, '\0'));
        QCOMPARE(ReportRecorder::Reports().at(1).status, 1);
    }
};

QTEST_GUILESS_MAIN(SimFinderTest)
#include "tst_simfinder.moc"
