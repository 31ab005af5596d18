/*
 * Tests exporting and importing the settings file against a temporary folder and a written config
 * that describes two models. Export writes three length-prefixed blocks: a tag, the current
 * model's sensor name and the raw record. Import answers 0 when the file fits the current model, 2
 * when it is well formed but suits another model, and 1 otherwise. It changes the caller's record
 * only when it answers 0. initTestCase must run first, because it sets the folders, the config and
 * the current model that both calls read.
 */
#include "common/FifoWatchdog.h"
#include "common/ProgramFiles.h"
#include "common/TestFolders.h"

#include "device/DeviceState.h"
#include "device/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

#include <sys/stat.h>

namespace {
// A record of values the pages can set, every byte they do not judge
// (reserved bytes, colours, the light bar, events) a pattern of its own.
FlashDataMap SampleRecord(std::uint8_t levels)
{
    FlashDataMap record{};
    // The pattern wraps modulo 256: byte 40 gets 40 * 7 + 3 = 283, stored as 27. Any byte that
    // import rewrites or that export drops shows up in the byte comparisons.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof(record); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::uint8_t settings[15] = {32, levels, 0, 0xA3, 0xA4, 3, 20, 1, 240, 0, 1, 0x77, 1, 12, 2};
    // Only the first 15 bytes are overwritten; the fields set by name below override parts of the
    // pattern too.
    std::memcpy(bytes, settings, sizeof(settings));
    for (DpiLevelEntry& level : record.DpiLevels) {
        level.XCode = level.YCode = 15;  // 800 DPI
        // With no range bits, every level stays inside the configured ranges; setting them to 0xFF
        // is what pushes a level past them.
        level.RangeBits = 0;
    }
    record.DpiLedEffect = 2;
    record.DpiLedBrightness = 230;
    record.DpiLedSpeed = 5;
    record.DpiLedOn = 0;
    // k % 12 and k % 7 stay below button type 12 and 7 events, which import refuses.
    for (int k = 0; k < ButtonCount; ++k) {
        record.Buttons[k].Type = static_cast<std::uint8_t>(k % 12);
        record.KeyEvents[k].EventCount = static_cast<std::uint8_t>(k % 7);
        record.Macros[k].NameLength = static_cast<std::uint8_t>(k * 2);
        record.Macros[k].EventCount = static_cast<std::uint8_t>(k * 4);
    }
    return record;
}

QByteArray RecordBytes(const FlashDataMap& record)
{
    // Copies the whole object, padding included, so comparisons cover every byte of the record.
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
}

QByteArray LengthPrefix(quint32 length)
{
    uchar prefix[4];
    // Big-endian: 12 becomes 00 00 00 0C.
    qToBigEndian(length, prefix);
    return QByteArray(reinterpret_cast<const char*>(prefix), 4);
}

QByteArray Block(const QByteArray& bytes)
{
    // The prefix states the size of the bytes it precedes.
    return LengthPrefix(bytes.size()) + bytes;
}

QByteArray Padded(const QByteArray& text, int size)
{
    // "3395" padded to 12 gives four characters followed by eight NUL bytes.
    return text + QByteArray(size - text.size(), '\0');
}
} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole test case and is removed when the object is destroyed.
    QTemporaryDir m_Files;

    // Truncates any earlier file of that name, so each data row imports only its own content.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_Files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    QByteArray Exported(const FlashDataMap& record)
    {
        const QString path = m_Files.filePath("exported.bin");
        // An empty array on failure makes the size and content checks fail instead of reading a
        // stale file.
        if (!ExportSettingsFile(path, record))
            return QByteArray();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void initTestCase()
    {
        UseTemporaryFolders();
        WriteConfigIni("[Option]\nDeviceTotal=2\n"
                       "[Drive1]\nSensor=3395\nDPIMaxGrade=5\nDPIRange=50,10000,50,10100,26000,100,22\n"
                       "[Drive2]\nSensor=PAW3950HS-long\nDPIMaxGrade=8\n");
        DeviceAllInfo device;
        device.ModelIndex = 0;
        // Model index 0 is the first drive section: sensor 3395 and at most 5 DPI levels.
        g_CurrentDevice.Set(device);
    }

    void exportWritesTheThreeBlocks()
    {
        const FlashDataMap record = SampleRecord(4);
        const QByteArray file = Exported(record);

        // 36 header bytes (three 4-byte prefixes, the 12-byte tag and the 12-byte sensor name)
        // plus the 10428-byte record.
        QCOMPARE(file.size(), 10464);
        QCOMPARE(file.left(4), QByteArray::fromHex("0000000C"));
        QCOMPARE(file.mid(4, 12), Padded("Trelv", 12));
        QCOMPARE(file.mid(16, 16), LengthPrefix(12) + Padded("3395", 12));
        // 0x28BC is 10428, the record's own size.
        QCOMPARE(file.mid(32, 4), QByteArray::fromHex("000028BC"));
        QVERIFY(std::memcmp(file.constData() + 36, &record, sizeof(record)) == 0);
    }

    void exportReportsAPathItCannotWrite()
    {
        QVERIFY(!ExportSettingsFile(m_Files.filePath("missing-folder/settings.bin"), SampleRecord(4)));
        // A failed export must leave no file behind.
        QVERIFY(!QFile::exists(m_Files.filePath("missing-folder/settings.bin")));
    }

    void importAnswers_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");

        const QByteArray tag = Block(Padded("Trelv", 12));
        const QByteArray sensor = Block(Padded("3395", 12));
        // Five levels equal the model's maximum grade of 5; the six levels in tooMany exceed it
        // and fit another model at best, so import answers 2.
        const FlashDataMap fits = SampleRecord(5);
        const QByteArray record = Block(QByteArray(reinterpret_cast<const char*>(&fits), sizeof(fits)));
        const FlashDataMap tooMany = SampleRecord(6);
        const QByteArray recordTooMany = Block(QByteArray(reinterpret_cast<const char*>(&tooMany), sizeof(tooMany)));

        QTest::newRow("fits") << tag + sensor + record << 0;
        QTest::newRow("foreign tag") << Block(Padded("Other", 12)) + sensor + record << 1;
        QTest::newRow("other sensor") << tag + Block(Padded("3950", 12)) + record << 2;
        QTest::newRow("more DPI levels than the model") << tag + sensor + recordTooMany << 2;
        QTest::newRow("empty file") << QByteArray() << 1;
        // Cutting at 10000 bytes ends the data inside the record block.
        QTest::newRow("record cut short") << (tag + sensor + record).left(10000) << 1;
        // Here the block's prefix agrees with its 10000 bytes, but the block is still shorter than
        // the record.
        QTest::newRow("record block too short")
            << tag + sensor + Block(QByteArray(reinterpret_cast<const char*>(&fits), 10000)) << 1;
        // The prefix promises far more than the file holds, so import must refuse it instead of
        // reading that much.
        QTest::newRow("huge length prefix") << tag + sensor + LengthPrefix(0x7FFFFFF0) + QByteArray(64, 'x') << 1;
        QTest::newRow("huge tag length") << LengthPrefix(0xFFFFFFFF) + QByteArray(64, 'x') << 1;
        // Even a single byte after the record makes the file foreign.
        QTest::newRow("bytes after the last block") << tag + sensor + record + QByteArray(1, '\0') << 1;

        // Values no page can set are refused, whatever the model.
        const auto changed = [&](const std::function<void(FlashDataMap&)>& change) {
            FlashDataMap values = fits;
            change(values);
            return tag + sensor + Block(RecordBytes(values));
        };
        QTest::newRow("no DPI level") << changed([](FlashDataMap& r) { r.DpiLevelCount = 0; }) << 1;
        QTest::newRow("current level past the count") << changed([](FlashDataMap& r) { r.CurrentDpiLevel = 5; }) << 1;
        QTest::newRow("report rate 99") << changed([](FlashDataMap& r) { r.ReportRate = 99; }) << 1;
        QTest::newRow("debounce 250") << changed([](FlashDataMap& r) { r.ButtonDebounce = 250; }) << 1;
        QTest::newRow("lift-off 0") << changed([](FlashDataMap& r) { r.LiftOffDistance = 0; }) << 1;
        QTest::newRow("sleep time 7") << changed([](FlashDataMap& r) { r.SleepTime = 7; }) << 1;
        QTest::newRow("motion sync 2") << changed([](FlashDataMap& r) { r.MotionSync = 2; }) << 1;
        QTest::newRow("sensor mode 3") << changed([](FlashDataMap& r) { r.SensorMode = 3; }) << 1;
        QTest::newRow("DPI-LED brightness 17") << changed([](FlashDataMap& r) { r.DpiLedBrightness = 17; }) << 1;
        QTest::newRow("DPI-LED speed 6") << changed([](FlashDataMap& r) { r.DpiLedSpeed = 6; }) << 1;
        QTest::newRow("button type 12") << changed([](FlashDataMap& r) { r.Buttons[15].Type = 12; }) << 1;
        QTest::newRow("key sequence of 7 events")
            << changed([](FlashDataMap& r) { r.KeyEvents[3].EventCount = 7; }) << 1;
        QTest::newRow("macro name of 31 bytes") << changed([](FlashDataMap& r) { r.Macros[0].NameLength = 31; }) << 1;
        QTest::newRow("macro of 71 events") << changed([](FlashDataMap& r) { r.Macros[9].EventCount = 71; }) << 1;
        QTest::newRow("the values of the report")
            << changed([](FlashDataMap& r) {
                   r.DpiLevelCount = 0;
                   r.CurrentDpiLevel = 200;
                   r.ReportRate = 99;
                   r.ButtonDebounce = 250;
               })
            << 1;
        // A DPI above the model's ranges fits another model at best.
        QTest::newRow("level in use above the ranges")
            << changed([](FlashDataMap& r) { r.DpiLevels[4].RangeBits = 0xFF; }) << 2;
        // With a count of 4, level 4 is unused, so its out-of-range value is ignored and the file
        // still fits.
        QTest::newRow("level not in use above the ranges")
            << changed([](FlashDataMap& r) {
                   r.DpiLevelCount = 4;
                   r.DpiLevels[4].RangeBits = 0xFF;
               })
            << 0;
        // The exact top of the configured ranges, 26000, is still accepted.
        QTest::newRow("top of the ranges")
            << changed([](FlashDataMap& r) {
                   r.DpiLevels[0].XCode = 0x03;  // (3 + 256 + 1) x 100 = 26000
                   r.DpiLevels[0].RangeBits = 0x22 | 0x40 | 0x04;
               })
            << 0;
    }

    void importAnswers()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        // One level makes the starting record differ from every imported one, so any partial write
        // would show.
        const FlashDataMap before = SampleRecord(1);
        FlashDataMap record = before;

        QCOMPARE(ImportSettingsFile(WriteFile("import.bin", content), record), result);
        if (result == 0)
            QCOMPARE(RecordBytes(record), content.mid(36));
        else
            QVERIFY(record == before);
    }

    void importOfAMissingFileAnswersOne()
    {
        FlashDataMap record{};
        // A file that does not exist is refused like a foreign one.
        QCOMPARE(ImportSettingsFile(m_Files.filePath("none.bin"), record), 1);
    }

    // A named pipe is refused without waiting for a writer.
    void importOfANamedPipeIsRefusedAtOnce()
    {
        const QString path = m_Files.filePath("pipe.bin");
        // mkfifo answers 0 only when it creates the pipe.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        FlashDataMap record{};
        int result = 0;
        // The import runs inside ActionWaitedOnFifo, which must report that nothing waited on the
        // pipe.
        QVERIFY(!ActionWaitedOnFifo(path, [&] { result = ImportSettingsFile(path, record); }));
        QCOMPARE(result, 1);
        // A refused import leaves the zeroed record as it was.
        QVERIFY(record == FlashDataMap{});
    }

    // A file picked through a link is read where the link leads when that
    // is a regular file; a link to anything else is refused at once, as what
    // it names would be.
    void importThroughALink_data()
    {
        QTest::addColumn<QString>("target");  // what the link names, from the test's folder
        QTest::addColumn<int>("result");
        QTest::newRow("exported file") << "kept/exported.bin" << 0;
        QTest::newRow("named pipe") << "kept/pipe.bin" << 1;
        QTest::newRow("folder") << "kept" << 1;
        QTest::newRow("nothing") << "kept/none.bin" << 1;
        QTest::newRow("device") << "/dev/zero" << 1;
    }

    void importThroughALink()
    {
        QFETCH(QString, target);
        QFETCH(int, result);
        // A folder per row keeps each row's link, pipe and export apart from the shared folder.
        QTemporaryDir folder;
        const QDir files(folder.path());
        QVERIFY(files.mkdir("kept"));
        const FlashDataMap exported = SampleRecord(4);
        QVERIFY(ExportSettingsFile(files.filePath("kept/exported.bin"), exported));
        const QString pipe = files.filePath("kept/pipe.bin");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString picked = files.filePath("picked.bin");
        // absoluteFilePath leaves an absolute target such as /dev/zero unchanged.
        QVERIFY(QFile::link(files.absoluteFilePath(target), picked));

        FlashDataMap record{};
        int answer = -1;
        // The pipe is watched in every row, so opening it through the link would show as a wait.
        QVERIFY(!ActionWaitedOnFifo(pipe, [&] { answer = ImportSettingsFile(picked, record); }));
        QCOMPARE(answer, result);
        // The record must hold the export only when import answers 0; otherwise it must stay
        // zeroed.
        QVERIFY(record == (result == 0 ? exported : FlashDataMap{}));
    }

    void exportedFileImportsAgainWithALongSensorName()
    {
        DeviceAllInfo device;
        device.ModelIndex = 1;
        // Model 1 has the long sensor name, so its sensor block is no longer the 12 bytes seen for
        // model 0.
        g_CurrentDevice.Set(device);
        // Eight levels match that model's maximum grade of 8.
        const FlashDataMap record = SampleRecord(8);
        QVERIFY(ExportSettingsFile(m_Files.filePath("long.bin"), record));

        FlashDataMap imported{};
        QCOMPARE(ImportSettingsFile(m_Files.filePath("long.bin"), imported), 0);
        QVERIFY(imported == record);
        // Model 0 is restored so that the current device is left as initTestCase set it.
        device.ModelIndex = 0;
        g_CurrentDevice.Set(device);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
