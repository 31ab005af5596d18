/*
 * Tests the firmware progress dialog through its slot and widgets. SlotProgress(value, kind) sets
 * the caption, the bar and the confirm button, and each case checks them against texts read from
 * the progress language table. The closing cases show the dialog, set a result, press Return and
 * read the dialog's signals through HubLog. g_UpdateBusy is shared state that holds the dialog
 * open, so cleanup clears it after every case.
 */
#include "settings/Progress.h"

#include "FirmwareFlowKit.h"
#include "common/EventWaits.h"
#include "common/HubLog.h"
#include "core/PostMsg.h"
#include "settings/FirmwareUpdateState.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace {

enum { Prefix = 0, Success = 1, Failure = 2, Confirm = 3 };

// Reads one text from g_LangTextsProgress by its position, so the expected texts follow the loaded
// language.
QString T(int position)
{
    return TextOf(g_LangTextsProgress, position);
}

QString Percent(int value)
{
    // For example, Percent(37) gives the prefix text followed by ": 37%".
    return T(Prefix) + ": " + QString::number(value) + "%";
}

QToolButton* ConfirmButton(const Progress& dialog)
{
    return dialog.findChild<QToolButton*>("NewHong");
}

} // namespace

class TestProgressDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareFirmwareFolders(); }
    // updateUnderWayHoldsTheDialog sets the flag; left true, it would keep later dialogs from
    // closing.
    void cleanup() { g_UpdateBusy = false; }

    void startsAtOnePercent()
    {
        Progress dialog;
        // A fresh dialog captions 1% while its bar is still at 0.
        QCOMPARE(dialog.Caption()->text(), Percent(1));
        QCOMPARE(dialog.Bar()->value(), 0);
        QVERIFY(ConfirmButton(dialog)->isHidden());
        QCOMPARE(ConfirmButton(dialog)->text(), T(Confirm));
        QCOMPARE(dialog.Bar()->format(), QString());
    }

    void reports_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("confirmShown");
        // Kind 0 moves caption and bar, 1 keeps the bar, 2 fills it to 100, 4 resets both to 0,
        // and any other kind moves only the bar, leaving the caption at 1%.
        QTest::newRow("progress") << 37 << 0 << Percent(37) << 37 << false;
        QTest::newRow("failure keeps the bar") << 60 << 1 << T(Failure) << 60 << true;
        QTest::newRow("success fills it") << 60 << 2 << T(Success) << 100 << true;
        QTest::newRow("reset") << 60 << 4 << Percent(0) << 0 << false;
        QTest::newRow("other kinds only move the bar") << 42 << 9 << Percent(1) << 42 << false;
    }

    void reports()
    {
        QFETCH(int, value);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, bar);
        QFETCH(bool, confirmShown);
        Progress dialog;
        dialog.SlotProgress(value, kind);
        QCOMPARE(dialog.Caption()->text(), caption);
        QCOMPARE(dialog.Bar()->value(), bar);
        QCOMPARE(!ConfirmButton(dialog)->isHidden(), confirmShown);
    }

    // After a failure the dialog sends the user back to the device list and
    // keeps its text; after a success it resets and lets the next update run.
    void closing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("caption");
        QTest::newRow("after failure") << 1 << QStringList{"ChangeMainDialog 0"} << T(Failure);
        QTest::newRow("after success") << 2 << QStringList{"Continue 0"} << Percent(0);
    }

    void closing()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, emitted);
        QFETCH(QString, caption);
        Progress dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.SlotProgress(60, kind);
        HubLog log;
        QTest::keyClick(&dialog, Qt::Key_Return);
        // The dialog hides only once events run, hence the waiting check.
        QTRY_VERIFY_EVENT(!dialog.isVisible());
        // Only these two signal names are kept; each line holds a name and its argument.
        QCOMPARE(log.Lines({"ChangeMainDialog", "Continue"}), emitted);
        QCOMPARE(dialog.Caption()->text(), caption);
    }

    void updateUnderWayHoldsTheDialog()
    {
        Progress dialog;
        dialog.show();
        dialog.SlotProgress(60, 2);
        g_UpdateBusy = true;
        HubLog log;
        // While busy, neither the close button nor the posted close request hides the dialog or
        // emits Continue.
        dialog.findChild<QToolButton*>("CloseButton")->click();
        PostMsg::GetInstance()->EmitCloseProgress();
        QVERIFY(dialog.isVisible());
        QVERIFY(log.Lines({"Continue"}).isEmpty());

        // The confirm button still closes a busy dialog and emits Continue.
        ConfirmButton(dialog)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(log.Lines({"Continue"}), QStringList{"Continue 0"});

        g_UpdateBusy = false;
        dialog.show();
        PostMsg::GetInstance()->EmitCloseProgress();
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestProgressDialog)
#include "tst_progressdialog.moc"
