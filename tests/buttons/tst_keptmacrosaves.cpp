// The list of saved macros a mouse has not received lies in the user's
// folder: it is read as data, line by line, and only ever as a regular file.

#include "common/TestFolders.h"
#include "pages/buttons/KeptMacroSaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

class TestKeptMacroSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseTemporaryFolders();
        QVERIFY(QDir().mkpath(QFileInfo(KeptMacroSavesPath()).absolutePath()));
    }

    void init()
    {
        QFile::remove(KeptMacroSavesPath());
        QDir().rmdir(KeptMacroSavesPath());
    }

    void linesAreCheckedOneByOne_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("kept");
        QTest::newRow("as written") << QByteArray("0312\ta40004\t1\t0,2\tbeta\tbeta") << true;
        QTest::newRow("renamed since") << QByteArray("0312\ta40004\t1\t\tgamma\tbeta") << true;
        QTest::newRow("a mouse never paired") << QByteArray("0312\t000000\t1\t\tbeta\tbeta") << true;
        QTest::newRow("a mouse not known") << QByteArray("0312\t-\t1\t\tbeta\tbeta") << true;
        QTest::newRow("every profile lacks it") << QByteArray("0312\ta40004\t*\t2\tbeta\tbeta") << true;
        QTest::newRow("ended by CR LF") << QByteArray("0312\ta40004\t1\t\tbeta\tbeta\r") << true;
        QTest::newRow("the first version") << QByteArray("0312\t0,2\tbeta") << true;
        QTest::newRow("copies it replaces")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t00112233445566ff,~8899aabbccddeeff") << true;
        QTest::newRow("copies of the version before the file's mark")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t00112233445566ff,8899aabbccddeeff") << true;
        QTest::newRow("the file's mark without a digest")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t00112233445566ff,~") << false;
        QTest::newRow("the file's mark twice")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t~~8899aabbccddeeff") << false;
        QTest::newRow("a copy's digest of 15 digits")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t00112233445566f") << false;
        QTest::newRow("a copy's digest that is no number")
            << QByteArray("0312\t000000\t1\t\tbeta\tbeta\t00112233445566fg") << false;
        QTest::newRow("a name leaving the folder") << QByteArray("0312\ta40004\t1\t\tbeta\t../beta") << false;
        QTest::newRow("a name on the mouse leaving the folder")
            << QByteArray("0312\ta40004\t1\t\t/tmp/beta\tbeta") << false;
        QTest::newRow("a name longer than the device keeps")
            << QByteArray("0312\ta40004\t1\t\tbeta\t") + QByteArray(31, 'b') << false;
        QTest::newRow("a name that is not UTF-8") << QByteArray("0312\ta40004\t1\t\tbeta\tbe\xff" "ta") << false;
        QTest::newRow("no name") << QByteArray("0312\ta40004\t1\t\tbeta\t") << false;
        QTest::newRow("a model of three digits") << QByteArray("312\ta40004\t1\t\tbeta\tbeta") << false;
        QTest::newRow("a model that is no number") << QByteArray("03x2\ta40004\t1\t\tbeta\tbeta") << false;
        QTest::newRow("a receiver of five digits") << QByteArray("0312\ta4000\t1\t\tbeta\tbeta") << false;
        QTest::newRow("a profile beyond a byte") << QByteArray("0312\ta40004\t256\t\tbeta\tbeta") << false;
        QTest::newRow("a negative profile") << QByteArray("0312\ta40004\t\t-1\tbeta\tbeta") << false;
        QTest::newRow("an empty profile") << QByteArray("0312\ta40004\t1,,2\t\tbeta\tbeta") << false;
        QTest::newRow("every profile and more") << QByteArray("0312\ta40004\t*,1\t\tbeta\tbeta") << false;
        QTest::newRow("a field short") << QByteArray("0312\ta40004\t1\t\tbeta") << false;
        QTest::newRow("a field more") << QByteArray("0312\ta40004\t1\t\tbeta\tbeta\t") << false;
    }

    // A line that is not one the program writes is skipped, the others are
    // kept; the first line of a mouse and name counts.
    void linesAreCheckedOneByOne()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, kept);
        const KeptMacroSaves saves = ParseKeptMacroSaves("# comment\n0413\tb10001\t3\t\talpha\talpha\n" + line
                                                         + "\n0413\tb10001\t1\t\talpha\talpha\n");
        QCOMPARE(saves.size(), kept ? 2 : 1);
        QCOMPARE(saves.first(), Save({0x0413, QByteArray::fromHex("b10001")}, "alpha", "alpha", {3}, {}));
        if (!kept)
            return;
        const KeptMacroSave& save = saves.last();
        QCOMPARE(save.mouse.model, std::uint16_t(0x0312));
        QCOMPARE(save.name, QString("beta"));
        if (line.startsWith("0312\t0,2"))
            QCOMPARE(save, Save({0x0312, {}}, "beta", "beta", {}, {0, 2}, true));
        // A digest without the file's mark was seen on the keys, or comes
        // from the version before the mark, which noted both alike.
        if (line.contains("8899aabbccddeeff"))
            QCOMPARE(save.replaced,
                     QList<ReplacedCopy>({{QByteArray::fromHex("00112233445566ff"), true},
                                          {QByteArray::fromHex("8899aabbccddeeff"), !line.contains('~')}}));
    }

    void writtenSavesReadBack()
    {
        KeptMacroSaves saves = {
            Save({0x0312, QByteArray::fromHex("a40004")}, "delta", "beta", {1, 3}, {0}),
            Save({0x0312, QByteArray(3, '\0')}, "beta", "beta", {}, {2}, true),
            Save({0xA0FF, {}}, QString::fromUtf8("Nowe makro ż"), QString::fromUtf8("Nowe makro ż"), {0}, {}),
        };
        for (int i = 0; i < 3; ++i)
            saves[1].AddReplaced(QByteArray(kMacroCopyDigestBytes, char('a' + i)), i != 1);
        QVERIFY(WriteKeptMacroSaves(saves));
        QCOMPARE(ReadKeptMacroSaves(), saves);
    }

    // A save keeps the newest copies it replaces, each once, up to its
    // bound: a copy noted again counts as new, and one seen once on the
    // mouse's keys stays seen.
    void aSaveKeepsTheNewestCopiesItReplaces()
    {
        KeptMacroSave save;
        for (int i = 0; i < kMostReplacedCopies + 2; ++i)
            save.AddReplaced(Copy(i), true);
        save.AddReplaced(Copy(2), false);
        QCOMPARE(save.replaced.size(), kMostReplacedCopies);
        QCOMPARE(save.replaced.first(), ReplacedCopy({Copy(3), true}));
        QCOMPARE(save.replaced.last(), ReplacedCopy({Copy(2), true}));
        QVERIFY(!save.Replaces(Copy(1)));
    }

    // The copy an away mouse was seen holding outlasts any number of copies
    // only the file held (saves made meanwhile on another mouse without the
    // macro on its keys): those go first, oldest first.
    void aCopySeenOnTheKeysOutlastsTheFilesCopies()
    {
        KeptMacroSave save = Save({0x0312, QByteArray(3, '\0')}, "beta", "beta", {0}, {});
        save.AddReplaced(Copy(0), true);
        for (int i = 1; i <= 3 * kMostReplacedCopies; ++i)
            save.AddReplaced(Copy(i), false);
        QCOMPARE(save.replaced.size(), kMostReplacedCopies);
        QCOMPARE(save.replaced.first(), ReplacedCopy({Copy(0), true}));
        QCOMPARE(save.replaced.at(1), ReplacedCopy({Copy(2 * kMostReplacedCopies + 2), false}));
        QCOMPARE(save.replaced.last(), ReplacedCopy({Copy(3 * kMostReplacedCopies), false}));
        QVERIFY(WriteKeptMacroSaves({save}));
        QCOMPARE(ReadKeptMacroSaves().value(0).replaced, save.replaced);
    }

    // A file of tens of thousands of lines is read whole: each mouse and
    // name once, the first of its lines counting.
    void aLargeFileIsReadWhole()
    {
        constexpr int kNames = 30000;
        constexpr int kRepeated = 1000;
        QByteArray bytes;
        for (int i = 0; i < kNames; ++i)
            bytes += "0312\ta40004\t" + QByteArray(i % 2 ? "1" : "*") + "\t\t" + NameOf(i) + '\t' + NameOf(i) + '\n';
        for (int i = 0; i < kRepeated; ++i) {
            bytes += "0312\ta40004\t3\t\t" + NameOf(i) + '\t' + NameOf(i) + '\n'; // the same mouse and name
            bytes += "0413\t2\t" + NameOf(i) + '\n';                                   // another mouse
        }
        QVERIFY(KeptMacroSavesFit(bytes.size()));
        QFile file(KeptMacroSavesPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();

        const KeptMacroSaves saves = ReadKeptMacroSaves();
        QCOMPARE(saves.size(), kNames + kRepeated);
        const MouseIdentity mouse{0x0312, QByteArray::fromHex("a40004")};
        QCOMPARE(saves.at(0), Save(mouse, NameOf(0), NameOf(0), {}, {}, true));
        QCOMPARE(saves.at(kNames - 1), Save(mouse, NameOf(kNames - 1), NameOf(kNames - 1), {1}, {}));
        QCOMPARE(saves.at(kNames), Save({0x0413, {}}, NameOf(0), NameOf(0), {}, {2}, true));
    }

    // What the program writes, its reader takes: saves that would make a
    // file larger than the reader reads are not written, and the file keeps
    // the saves it held.
    void onlyAFileTheReaderTakesIsWritten()
    {
        const KeptMacroSaves before = {Save({0x0312, QByteArray::fromHex("a40004")}, "beta", "beta", {0}, {})};
        QVERIFY(WriteKeptMacroSaves(before));
        KeptMacroSaves many;
        for (int i = 0; KeptMacroSavesFit(FormatKeptMacroSaves(many).size()); i += 1000) {
            for (int j = i; j < i + 1000; ++j)
                many << Save({0x0312, QByteArray::fromHex("a40004")}, NameOf(j), NameOf(j), {0, 1, 2, 3}, {});
        }
        QVERIFY(!WriteKeptMacroSaves(many));
        QCOMPARE(ReadKeptMacroSaves(), before);
        many.erase(many.end() - 1000, many.end());
        QVERIFY(WriteKeptMacroSaves(many));
        QCOMPARE(ReadKeptMacroSaves(), many);
    }

    void onlyARegularFileIsUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a folder") << "folder";
    }

    // Something else in the file's place is neither opened (a FIFO would
    // block the start) nor replaced: no save is known, and none is kept.
    void onlyARegularFileIsUsed()
    {
        QFETCH(QString, kind);
        const QString path = KeptMacroSavesPath();
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(path));
        QVERIFY(ReadKeptMacroSaves().isEmpty());
        QVERIFY(!WriteKeptMacroSaves({Save({0x0312, QByteArray(3, '\0')}, "beta", "beta", {0}, {})}));
        const QFileInfo info(path);
        QCOMPARE(info.isDir(), kind == "folder");
        QCOMPARE(info.isFile(), false);
    }

private:
    static QByteArray Copy(int i) { return QByteArray::number(i).rightJustified(kMacroCopyDigestBytes, '0'); }

    // Distinct names a macro may bear.
    static QString NameOf(int i) { return "m" + QString::number(i, 36); }

    static KeptMacroSave Save(const MouseIdentity& mouse, const QString& name, const QString& nameOnMouse,
                              const QSet<int>& lacking, const QSet<int>& holding, bool everyProfileLacks = false)
    {
        KeptMacroSave save;
        save.mouse = mouse;
        save.name = name;
        save.nameOnMouse = nameOnMouse;
        save.lacking = lacking;
        save.holding = holding;
        save.everyProfileLacks = everyProfileLacks;
        return save;
    }
};

QTEST_GUILESS_MAIN(TestKeptMacroSaves)
#include "tst_keptmacrosaves.moc"
