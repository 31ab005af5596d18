/*
 * Tests how the simulation loads scenarios and keeps device state. It checks built-in scenarios by
 * the number of devices on the bus, scenarios read from JSON files, and the warning plus fallback
 * to the default scenario for bad files. It also checks that state survives a new process, that
 * damaged or non-regular state files are skipped, and that text commands work both directly and
 * through a command file. QUORVANE_TEST_MAIN_WITH_CHILD registers ChangeStateAndExit as the child
 * entry point. StartChild runs it with the fixture's state folder, and the parent then reloads the
 * scenario to see what the child stored. Scenario and state files are written into the fixture's
 * StateFolder.
 */
#include "common/ChildProcess.h"
#include "common/EventWaits.h"
#include "common/FifoWatchdog.h"
#include "common/SimDeviceFixture.h"
#include "platform/UserDataFolder.h"

#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace {

const QStringList kProductIds = {"5001", "5002", "5101", "5102", "5104", "5108"};

// Adds up the search counts over every product id in kProductIds for vendor 2F1E. count is reset
// to 5 before each search because the call overwrites it, so at most five devices per product are
// counted.
int DevicesOnTheBus()
{
    int total = 0;
    for (const QString& pid : kProductIds) {
        int count = 5;
        UsbFinderC_FindHidDevicesByDefaultDeviceId("2F1E", pid.toLatin1().constData(), &count);
        total += count;
    }
    return total;
}

QString WriteFile(const QString& folder, const QString& name, const QByteArray& content)
{
    // The path is returned whether or not the file could be written.
    const QString path = folder + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Run in a child process with a per-user folder of its own: changes the
// settings of mouseB and puts the receiver into boot mode, then leaves as the
// tray's exit does, without closing anything, or is killed ("killed").
int ChangeStateAndExit(int argc, char* argv[])
{
    // The child's first argument selects between a kill and a normal exit.
    const bool killed = argc > 0 && qstrcmp(argv[0], "killed") == 0;
    QCoreApplication application(argc, argv);
    SimCtl_LoadScenario("default");
    UsbServerC_Start(SimCtl_PathOf("mouseB"), SimCtl_PathOf("mouseB"), nullptr);
    QByteArray record = SimDeviceFixture::Record("mouseB");
    // Bytes 5 and 122 get the values 3 and 0x5A, which the parent then reads back.
    record[5] = 3;
    record[122] = char(0x5A);
    // The change is written through the server bound to mouseB, as the program itself would write
    // it.
    ProtocolDataUpdate(reinterpret_cast<const FlashDataMap*>(record.constData()));
    SimCtl_SetBootMode("rx4k", 1);
    if (killed)
        ::raise(SIGKILL);
    // Calling std::exit leaves without returning to the test runner, as the tray does.
    std::exit(0);
}

}

class SimScenariosTest : public QObject {
    Q_OBJECT

private slots:
    // onTheBus is the number of devices that DevicesOnTheBus finds after loading each scenario. A
    // load result of 1 for every row shows that each of these names, "unknown" included, is a
    // built-in scenario.
    void builtInScenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("onTheBus");
        QTest::newRow("default") << "default" << 2;
        QTest::newRow("wireless") << "wireless" << 4;
        QTest::newRow("cable-and-receiver") << "cable-and-receiver" << 2;
        QTest::newRow("unpaired") << "unpaired" << 1;
        QTest::newRow("asleep") << "asleep" << 1;
        QTest::newRow("boot-receiver") << "boot-receiver" << 1;
        QTest::newRow("boot-mouse") << "boot-mouse" << 1;
        QTest::newRow("duplicate") << "duplicate" << 2;
        QTest::newRow("unknown") << "unknown" << 2;
        QTest::newRow("empty") << "empty" << 0;
    }

    void builtInScenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(int, onTheBus);
        SimDeviceFixture sim;
        QCOMPARE(SimCtl_LoadScenario(scenario.toLatin1().constData()), 1);
        QCOMPARE(DevicesOnTheBus(), onTheBus);
    }

    void scenarioFromAFile()
    {
        SimDeviceFixture sim;
        // The receiver's class 8 places it under product 5108. Its identity comes from the paired
        // mouse "m": MID 4 and CID 18 give 0x0412.
        const QString path = WriteFile(sim.StateFolder(), "mine.json", R"({
            "name": "mine", "devices": [
              {"id": "rx", "type": "receiver", "class": 8, "rxid": "0A0B0C", "fw": "0x0203", "paired": "m"},
              {"id": "m", "type": "mouse", "cid": 18, "mid": 4, "fw": 512, "battery": 33}]})");
        QCOMPARE(SimCtl_LoadScenario(path.toLocal8Bit().constData()), 1);

        QCOMPARE(QString(SimCtl_PathOf("rx")), QString("simhid://2f1e/5108/rx"));
        QVERIFY(UsbFinderC_GetDeviceOnLine(SimCtl_PathOf("rx")));
        const UsbDeviceInfo info = UsbFinderC_GetDeviceInfo(SimCtl_PathOf("rx"));
        QCOMPARE(info.identity, 0x0412);
        QCOMPARE(info.kind, 5);
        // fw given as the JSON number 512 is kept as the text "512".
        QCOMPARE(SimDeviceFixture::Value("m", "fw"), QString("512"));
    }

    void screenDeviceEchoesAValidClockPacket()
    {
        SimDeviceFixture sim;
        // A cable mouse with "screen" set answers 40-byte packets through OpenDevice and
        // ReadWriteDeviceData.
        const QString path = WriteFile(sim.StateFolder(), "screen.json", R"({"devices": [
            {"id": "s", "type": "mouse", "model": "Drive1", "cable": true, "screen": true}]})");
        QCOMPARE(SimCtl_LoadScenario(path.toLocal8Bit().constData()), 1);
        QVERIFY(UsbFinderC_OpenDevice(SimCtl_PathOf("s")));
        unsigned char request[40] = {0x0A, 0x00, 0x10, 0x07, 0xEA, 0x0C, 0x08, 0x12, 0x1E, 0x05, 0x02};
        unsigned sum = 0;
        for (int i = 0; i < 39; ++i)
            sum += request[i];
        // The last byte makes all 40 bytes add up to 0x55 modulo 256. Here the first 39 bytes sum
        // to 342, so 0x55 - 342 wraps to 0xFF, and 342 + 255 = 597 is 0x55 modulo 256.
        request[39] = uchar(0x55 - sum);
        unsigned char answer[40];

        QVERIFY(UsbFinderC_ReadWriteDeviceData(request, answer, 40));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(answer), 40), QByteArray(reinterpret_cast<char*>(request), 40));
        request[39] ^= 1;
        // Flipping one bit breaks the checksum. The call still succeeds, but the answer is 40 zero
        // bytes instead of an echo.
        QVERIFY(UsbFinderC_ReadWriteDeviceData(request, answer, 40));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(answer), 40), QByteArray(40, '\0'));
    }

    void badScenarioFallsBackToDefault_data()
    {
        // message is a fragment of the warning that the load must print for the bad content.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{devices: [") << "not a JSON object";
        QTest::newRow("device without id") << QByteArray(R"({"devices": [{"type": "mouse", "model": "Drive1"}]})")
                                           << "every device needs an id";
        QTest::newRow("unknown model") << QByteArray(R"({"devices": [{"id": "m", "type": "mouse", "model": "Drive9"}]})")
                                       << "is not in the device description";
        QTest::newRow("paired with nobody") << QByteArray(R"({"devices": [{"id": "r", "type": "receiver",
                                                          "rxid": "010203", "paired": "ghost"}]})")
                                            << "does not exist";
        // Empty content means no file is written, so the load is pointed at a missing path.
        QTest::newRow("no such file") << QByteArray() << "neither a built-in scenario nor a readable file";
        // Which "cable" would count is a guess (and Qt's parser loses memory
        // on some such files).
        QTest::newRow("a key given twice")
            << QByteArray(R"({"devices": [{"id": "m", "type": "mouse", "cable": [true], "model": "Drive1", "cable": false}]})")
            << "the key \"cable\" is given twice in one object";
        QTest::newRow("an escaped key given twice")
            << QByteArray(R"({"devices": [], "n\u0061me": "a", "name": "b"})") << "the key \"name\" is given twice";
    }

    void badScenarioFallsBackToDefault()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // The fixture starts on "empty" (no devices), so falling back to the default shows up as 2
        // devices on the bus.
        SimDeviceFixture sim("empty");
        const QString path = content.isEmpty() ? sim.StateFolder() + "/missing.json"
                                               : WriteFile(sim.StateFolder(), "bad.json", content);
        // The warning must start with the simulation prefix, contain the message, and end with the
        // note about the default scenario.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^HIDUsb simulation: .*" + QRegularExpression::escape(message)
                                                + ".*; using the default scenario$"));

        // The load returns 0 even though the default scenario is then in place.
        QCOMPARE(SimCtl_LoadScenario(path.toLocal8Bit().constData()), 0);
        QCOMPARE(DevicesOnTheBus(), 2);
    }

    void stateSurvivesANewProcess_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("the program leaves") << false;
        QTest::newRow("the program is killed right after the writes") << true;
    }

    // The devices keep what they took, however the program ends.
    void stateSurvivesANewProcess()
    {
        QFETCH(bool, killed);
        SimDeviceFixture sim;
        // The child is given the fixture's state folder as its per-user folder. The unique_ptr
        // owns the QProcess.
        std::unique_ptr<QProcess> child(StartChild(killed ? QStringList("killed") : QStringList(), sim.StateFolder()));
        QVERIFY(child->waitForFinished(EventWaitLimitMs));
        // A crash exit is expected exactly when the child was killed.
        QCOMPARE(child->exitStatus() == QProcess::CrashExit, killed);
        if (!killed)
            QCOMPARE(child->exitCode(), 0);

        // This points the parent at the folder where the child stored its state, before the
        // default scenario is reloaded from it.
        SimCtl_SetPersistence((sim.StateFolder() + "/Quorvane/SimDevices").toLocal8Bit().constData());
        SimCtl_LoadScenario("default");
        const QByteArray record = SimDeviceFixture::Record("mouseB");
        QCOMPARE(int(record[5]), 3);
        QCOMPARE(uchar(record[122]), uchar(0x5A));
        // The boot mode that the child set on the receiver is still set.
        QCOMPARE(SimDeviceFixture::Value("rx4k", "boot"), QString("1"));

        SimCtl_LoadScenario("asleep");   // another scenario keeps its own state
        QCOMPARE(SimDeviceFixture::Value("rx4k", "boot"), QString("0"));
    }

    void damagedStateFileIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << QByteArray("{\"format\": 7, \"mice\": [");
        // The state file is syntactically complete, but "images" appears twice in one object.
        QTest::newRow("a key given twice") << QByteArray(R"({"format": "quorvane-simdevices-state-1",
            "mice": {"mouseB": {"images": ["AAAA"], "fw": 1, "images": "x"}}})");
    }

    void damagedStateFileIsIgnored()
    {
        QFETCH(QByteArray, content);
        SimDeviceFixture sim;
        const QByteArray factory = SimDeviceFixture::Record("mouseB");
        // state-default.json belongs to the "default" scenario, so loading that scenario must read
        // it, warn, and ignore it.
        WriteFile(sim.StateFolder(), "state-default.json", content);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignoring the damaged state file"));

        // The load still succeeds, and mouseB keeps its factory record.
        QCOMPARE(SimCtl_LoadScenario("default"), 1);
        QCOMPARE(SimDeviceFixture::Record("mouseB"), factory);
    }

    // A FIFO there would block the library's start for good.
    void stateFileThatIsNoRegularFileIsIgnored()
    {
        SimDeviceFixture sim;
        const QByteArray factory = SimDeviceFixture::Record("mouseB");
        const QString path = sim.StateFolder() + "/state-default.json";
        // A FIFO is made where the state file would be, with owner-only access.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignoring the state file .* not a regular file"));

        // The load runs inside ActionWaitedOnFifo, which must return false. The record staying at
        // factory values shows that nothing was taken from the FIFO.
        QVERIFY(!ActionWaitedOnFifo(path, [] { SimCtl_LoadScenario("default"); }));
        QCOMPARE(SimDeviceFixture::Record("mouseB"), factory);
    }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row gives a command, then the device, state key and value expected after it runs.
        // The "scenario" row checks a device from the newly loaded scenario.
        QTest::newRow("sleep") << "sleep mouseA" << "mouseA" << "awake" << "0";
        QTest::newRow("battery") << "battery mouseA 12 charging" << "mouseA" << "charging" << "1";
        QTest::newRow("cable") << "cable mouseA on" << "mouseA" << "cable" << "1";
        QTest::newRow("unplug") << "unplug rx4k" << "rx4k" << "plugged" << "0";
        QTest::newRow("boot mode") << "bootmode rx4k on" << "rx4k" << "boot" << "1";
        QTest::newRow("press") << "press mouseA profile" << "mouseA" << "active_profile" << "1";
        QTest::newRow("scenario") << "scenario unpaired" << "mouseC" << "awake" << "1";
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, id);
        QFETCH(QString, key);
        QFETCH(QString, value);
        SimDeviceFixture sim;
        QCOMPARE(SimCtl_Command(command.toLatin1().constData()), 1);
        QCOMPARE(SimDeviceFixture::Value(id.toLatin1().constData(), key.toLatin1().constData()), value);
    }

    void badCommandsAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("unknown verb") << "fly mouseA";
        QTest::newRow("unknown device") << "sleep nobody";
        QTest::newRow("bad switch") << "cable mouseA maybe";
        QTest::newRow("bad number") << "battery mouseA lots";
        QTest::newRow("bad outcome") << "upgrade-outcome explode";
    }

    void badCommandsAreRefused()
    {
        QFETCH(QString, command);
        SimDeviceFixture sim;
        // The warning must match this exact text, and the command must return 0.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("HIDUsb simulation: command not understood: " + command));
        QCOMPARE(SimCtl_Command(command.toLatin1().constData()), 0);
    }

    void commandFileDrivesTheRunningLibrary()
    {
        SimDeviceFixture sim;
        // The running library reads this file from the per-user folder. Appending keeps any lines
        // written before.
        QFile commands(UserDataFolder() + "/SimDevices/commands.txt");
        QVERIFY(commands.open(QIODevice::Append));
        // The line starting with "#" is skipped. The last line has no newline yet.
        commands.write("# a person's note\nsleep mouseA\nbattery mouseB 40");
        commands.flush();
        // The first complete line is applied by the library on its own, without an explicit poll.
        QTRY_COMPARE_EVENT(SimDeviceFixture::Value("mouseA", "awake"), QString("0"));

        SimCtl_PollCommands();   // an unfinished line waits for its end
        // mouseB still has its factory battery value of 100, because its line is not finished.
        QCOMPARE(SimDeviceFixture::Value("mouseB", "battery"), QString("100"));
        commands.write("\n");
        commands.flush();
        // Once the newline is written, the pending line runs and the battery becomes 40.
        QTRY_COMPARE_EVENT(SimDeviceFixture::Value("mouseB", "battery"), QString("40"));
    }
};

QUORVANE_TEST_MAIN_WITH_CHILD(SimScenariosTest, ChangeStateAndExit)

#include "tst_simscenarios.moc"
