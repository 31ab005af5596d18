/*
 * Tests the two key-capture dialogs: GroupKey, which builds a combination of up to three parts
 * from modifier tick boxes and captured keys, and addKey, which catches a single key. Keys reach a
 * dialog either through UpdateCapslockTip, in the form the hook delivers them, or through
 * KeyboardHook::HookProc on the dialog's slot. Results are read from the lineEdit entry, KeyText
 * and IsOk. ModalDialogAnswerer answers modal loops by clicking named buttons or sending Escape in
 * turn, so exec() returns inside a test. ScopedTimings changes the combination entry window for
 * one block only.
 */
#include "common/EventWaits.h"
#include "common/ModalDialogAnswerer.h"
#include "common/TestFolders.h"

#include "core/LanguageTables.h"
#include "core/PostMsg.h"
#include "core/Timing.h"
#include "device/KeyCodes.h"
#include "pages/buttons/CaptureKeyNames.h"
#include "pages/buttons/GroupKey.h"
#include "pages/buttons/addKey.h"
#include "platform/KeyboardHook.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A key event as the hook hands it over: virtual-key code and key down.
struct Key
{
    // A Windows virtual-key code, such as the letter constants below.
    int code;
    // Defaults to a press, so {A} in a row is A going down and {A, false} is its release.
    bool down = true;
};

using MakeCaptureDialog = std::function<KeyCaptureDialog*()>;

} // namespace

// Registered so the data tables can hold key lists, dialog factories and hook slots as columns,
// and QFETCH can read them back.
Q_DECLARE_METATYPE(QList<Key>)
Q_DECLARE_METATYPE(MakeCaptureDialog)
Q_DECLARE_METATYPE(KeyHookSlot)

namespace {

// Virtual-key codes of the letters A to F, which equal their upper-case character codes.
constexpr int A = 0x41, B = 0x42, C = 0x43, D = 0x44, E = 0x45, F = 0x46;

// Hands each key to the dialog in list order, with the last argument false, so a row's keys arrive
// exactly as listed, releases included.
void Press(KeyCaptureDialog& dialog, const QList<Key>& keys)
{
    for (const Key& key : keys)
        dialog.UpdateCapslockTip(key.code, key.down, false);
}

// Both dialogs show their entry in a child named lineEdit; findChild returns null if that name is
// missing.
QString EntryOf(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("lineEdit")->text();
}

// Ticks the modifier box whose object name is box, e.g. "Ctrl"; tests that need a box unticked do
// it directly.
void Tick(QDialog& dialog, const char* box)
{
    dialog.findChild<QCheckBox*>(box)->setChecked(true);
}

} // namespace

class TestCaptureDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseTemporaryFolders();
        // The dialogs' notices load files from under this path, so the shipped copies must be in
        // the temporary folders before any test runs.
        QVERIFY(CopyShippedFiles("Picture/WarningDialog"));
    }

    // Every name the dialogs return is one the device link turns into a key.
    void everyCapturedNameIsAKeyOfTheDevice()
    {
        int combinationNames = 0;
        // Walks codes 0 to 255. Each combination name must parse into a key event record whose
        // first event has a nonzero code, and each single name must split into at least one macro
        // token.
        for (int code = 0; code < 256; ++code) {
            const QString name = CombinationKeyName(code);
            if (!name.isEmpty()) {
                ++combinationNames;
                QVERIFY2(KeyEventRecordFromText(name).Events[0].Code != 0, qPrintable(name));
            }
            const QString single = SingleKeyName(code);
            if (!single.isEmpty())
                QVERIFY2(!MacroKeyTokens(single).isEmpty(), qPrintable(single));
        }
        // 95 codes have a combination name, so a change to the name table shows up here even when
        // every name still parses.
        QCOMPARE(combinationNames, 95);
    }

    void keyNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QString>("single");
        QTest::newRow("letter") << A << "A" << "A";
        QTest::newRow("digit") << 0x35 << "5" << "5";
        QTest::newRow("keypad") << 0x6B << "Num+" << "Num+";
        // 0x26 is named by the up-arrow character U+2191 in both tables, not by a word.
        QTest::newRow("arrow") << 0x26 << QString(QChar(0x2191)) << QString(QChar(0x2191));
        QTest::newRow("backslash") << 0xDC << "\\" << "\\";
        QTest::newRow("F12") << 0x7B << "F12" << "F12";
        QTest::newRow("Clear has no name") << 0x0C << "" << "";
        // Modifier codes show the split between the tables: combination names leave out Shift,
        // Ctrl, Alt and Win, which the dialog takes from its tick boxes, while single names give
        // only the sided codes.
        QTest::newRow("generic Shift") << 0x10 << "" << "";
        QTest::newRow("left Shift") << 0xA0 << "" << "LShift";
        QTest::newRow("right Ctrl") << 0xA3 << "" << "RCtrl";
        QTest::newRow("right Alt") << 0xA5 << "" << "RAlt";
        QTest::newRow("left Win") << 0x5B << "" << "LWin";
        // A code past 255 gives empty names in both tables.
        QTest::newRow("out of range") << 0x1FF << "" << "";
    }

    void keyNames()
    {
        QFETCH(int, code);
        QFETCH(QString, combination);
        QFETCH(QString, single);
        QCOMPARE(CombinationKeyName(code), combination);
        QCOMPARE(SingleKeyName(code), single);
    }

    void combinationEntry_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("entry");
        // An entry holds up to three distinct keys. Repeating a key already in a partial entry
        // changes nothing, but once the entry is full, any key, even a repeat, replaces the entry
        // with that key alone.
        QTest::newRow("three keys") << QList<Key>{{A}, {B}, {C}} << "A+B+C";
        QTest::newRow("a fourth key begins anew") << QList<Key>{{A}, {B}, {C}, {D}} << "D";
        QTest::newRow("the third key again begins anew") << QList<Key>{{A}, {B}, {C}, {C}} << "C";
        QTest::newRow("a held key counts once") << QList<Key>{{A}, {A}, {A}, {B}} << "A+B";
        QTest::newRow("the same key again") << QList<Key>{{A}, {A, false}, {A}} << "A";
        QTest::newRow("releases are ignored") << QList<Key>{{A}, {B, false}, {C, false}} << "A";
        QTest::newRow("a key counts once per entry") << QList<Key>{{A}, {B}, {A}} << "A+B";
        // Keypad and main-row keys with the same digit, and PgUp with P, stay separate keys in
        // either order.
        QTest::newRow("1 after Num1") << QList<Key>{{0x61}, {0x31}} << "Num1+1";
        QTest::newRow("P after PgUp") << QList<Key>{{0x21}, {0x50}} << "PgUp+P";
        QTest::newRow("Num1 after 1") << QList<Key>{{0x31}, {0x61}} << "1+Num1";
        // Num+ contains a plus sign yet counts as one key: Num+, A and B fill the entry, shown as
        // "Num++A+B", so a following C begins anew.
        QTest::newRow("Num+ is one key") << QList<Key>{{0x6B}, {A}, {B}} << "Num++A+B";
        QTest::newRow("after a full entry with Num+") << QList<Key>{{0x6B}, {A}, {B}, {C}} << "C";
        // Sided and generic Shift name nothing and leave a partial entry as it is; after a full
        // entry, though, a Shift press still begins a new, empty one.
        QTest::newRow("Shift names nothing") << QList<Key>{{A}, {0xA0}, {0x10}} << "A";
        QTest::newRow("Shift empties a full entry") << QList<Key>{{A}, {B}, {C}, {0xA0}} << "";
        QTest::newRow("Escape is a key") << QList<Key>{{0x1B}} << "Esc";
    }

    void combinationEntry()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(QString, entry);
        // A fresh dialog for each row, so no entry or window carries over from the previous row.
        GroupKey dialog;
        Press(dialog, keys);
        QCOMPARE(EntryOf(dialog), entry);
    }

    // The window of an entry runs from its first key: a key after it begins a
    // new entry, even when keys came in between. Each window is set from
    // what has passed (or to a length nothing here comes near), so that no
    // wait has to stay shorter than a window.
    void entryWindowRunsFromTheEntrysFirstKey()
    {
        // Builds Timings with only the combination window set; every other field keeps Timings'
        // defaults.
        const auto window = [](qint64 ms) {
            Timings timings;
            timings.keyComboEntryWindowMs = int(ms);
            return timings;
        };
        GroupKey dialog;
        QElapsedTimer sinceA;
        {
            ScopedTimings longWindow(window(EventWaitLimitMs));
            Press(dialog, {{A}, {B}, {C}});
            sinceA.start();
            // The wait makes half of sinceA's elapsed time larger than the gap since D. For
            // example, 520 ms elapsed gives a 260 ms window: A lies about 520 ms back, outside it,
            // and D about 20 ms back, inside it.
            QTest::qWait(500);
            Press(dialog, {{D}}); // A's entry is full: D begins the next
            QCOMPARE(EntryOf(dialog), QString("D"));
        }
        {
            // Half of what has passed since A: A's window has run out, D's has
            // just begun.
            ScopedTimings halfSinceA(window(sinceA.elapsed() / 2));
            Press(dialog, {{E}});
            QCOMPARE(EntryOf(dialog), QString("D+E"));
        }
        {
            // With a 1 ms window and 5 ms waits, each press falls outside the previous window. F
            // therefore replaces D+E, and a second F replaces the first instead of being ignored
            // as a repeat.
            ScopedTimings shortWindow(window(1));
            QTest::qWait(5);
            Press(dialog, {{F}});
            QCOMPARE(EntryOf(dialog), QString("F"));
            QTest::qWait(5);
            Press(dialog, {{F}}); // the same key in a new window counts again
            QCOMPARE(EntryOf(dialog), QString("F"));
        }
        // A arrives within the second F's long window, so it joins that entry.
        ScopedTimings longWindow(window(EventWaitLimitMs));
        Press(dialog, {{A}});
        QCOMPARE(EntryOf(dialog), QString("F+A"));
    }

    void combinationAnswer_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("keyText");
        // exec() returns Rejected in every row, even after OK; the answer is carried by IsOk and
        // KeyText. Modifiers come first in the order Shift, Ctrl, Alt, Win, whatever order they
        // were ticked in.
        QTest::newRow("modifiers first, in fixed order")
            << QStringList{"Ctrl", "Shift"} << QList<Key>{{A}} << true << "Shift+Ctrl+A";
        QTest::newRow("modifiers alone") << QStringList{"Win", "Alt"} << QList<Key>{} << true << "Alt+Win";
        // Left Ctrl and generic Alt name nothing in a combination, so only Del remains.
        QTest::newRow("keys alone") << QStringList{} << QList<Key>{{0xA2}, {0x12}, {0x2E}} << true << "Del";
        QTest::newRow("Num+ is one part") << QStringList{"Ctrl"} << QList<Key>{{0x6B}, {A}} << true << "Ctrl+Num++A";
        QTest::newRow("nothing entered is no answer") << QStringList{} << QList<Key>{} << false << "";
    }

    void combinationAnswer()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QList<Key>, keys);
        QFETCH(bool, ok);
        QFETCH(QString, keyText);
        GroupKey dialog;
        for (const QString& box : ticked)
            Tick(dialog, qPrintable(box));
        Press(dialog, keys);
        // Clicks NewHong once exec() has started its loop.
        ModalDialogAnswerer answerer({"NewHong"});
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.IsOk, ok);
        QCOMPARE(dialog.KeyText, keyText);
    }

    // Four parts are refused with the notice over the dialog; the dialog stays
    // open with an empty entry and takes keys again.
    void morePartsThanThreeAreRefused()
    {
        GroupKey dialog;
        // Moved and shown so the notice's position can be compared with the dialog's top-left
        // corner on screen.
        dialog.move(120, 80);
        dialog.show();
        for (const char* box : {"Shift", "Ctrl", "Win"})
            Tick(dialog, box);
        Press(dialog, {{A}});
        // Closes the GroupMaxThree notice with its CloseButton.
        ModalDialogAnswerer answerer({"CloseButton"});
        // Three ticked boxes plus A make four parts.
        dialog.on_NewHong_clicked();
        QCOMPARE(answerer.Records().size(), 1);
        QCOMPARE(answerer.Records().at(0).className, QString("GroupMaxThree"));
        QCOMPARE(answerer.Records().at(0).position, dialog.mapToGlobal(QPoint(0, 0)));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.IsOk);
        QCOMPARE(EntryOf(dialog), QString());

        Press(dialog, {{A}}); // the same key as before the notice counts again
        QCOMPARE(EntryOf(dialog), QString("A"));
        // Unticking Win leaves three parts, so OK now accepts and hides the dialog.
        dialog.findChild<QCheckBox*>("Win")->setChecked(false);
        dialog.on_NewHong_clicked();
        QVERIFY(dialog.IsOk);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.KeyText, QString("Shift+Ctrl+A"));
    }

    // Pasted text: known names in their own spelling, the rest in upper case;
    // OK refuses what is no key and empties the entry.
    void pastedEntry_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        // Known names keep their own spelling (esc becomes Esc) and other text is upper-cased.
        // "hello" and "a++b" are shown as typed but refused on OK.
        QTest::newRow("letters") << "a+b" << "A+B" << true;
        QTest::newRow("named keys") << "esc+pgup+num+" << "Esc+PgUp+Num+" << true;
        QTest::newRow("no key") << "hello" << "HELLO" << false;
        QTest::newRow("empty part") << "a++b" << "A++B" << false;
    }

    void pastedEntry()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        GroupKey dialog;
        // Called directly, as if the text had been typed or pasted into the entry.
        dialog.on_lineEdit_textEdited(pasted);
        QCOMPARE(EntryOf(dialog), shown);
        dialog.on_NewHong_clicked();
        QCOMPARE(dialog.IsOk, ok);
        // On refusal, both KeyText and the entry end up empty.
        QCOMPARE(dialog.KeyText, ok ? shown : QString());
        QCOMPARE(EntryOf(dialog), ok ? shown : QString());
    }

    // Escape and F12 neither close nor cancel; Cancel and the close button
    // answer nothing.
    void endingTheCombinationDialog()
    {
        GroupKey dialog;
        Press(dialog, {{A}});
        // Escape is sent first, then NewHong_2 is clicked; the F12 click, queued with a zero
        // timer, runs once exec() has started its loop.
        ModalDialogAnswerer answerer({ModalDialogAnswerer::kEscape, "NewHong_2"});
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_F12); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(answerer.Records().size(), 2);
        QVERIFY(!dialog.IsOk);

        GroupKey closed;
        Press(closed, {{A}});
        // The close button sets the Rejected result without any exec() call.
        closed.on_CloseButton_clicked();
        QVERIFY(!closed.IsOk);
        QCOMPARE(closed.result(), int(QDialog::Rejected));
    }

    void singleKeyCapture_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("keyText");
        QTest::newRow("press and release") << QList<Key>{{A}, {A, false}} << "A";
        // The text names the key of the latest event, press or release: Shift released last gives
        // LShift, while A released last gives A.
        QTest::newRow("Shift released last") << QList<Key>{{0xA0}, {A}, {A, false}, {0xA0, false}} << "LShift";
        QTest::newRow("Shift released first") << QList<Key>{{0xA0}, {0xA0, false}, {A}, {A, false}} << "A";
        QTest::newRow("right Alt") << QList<Key>{{0xA5}, {0xA5, false}} << "RAlt";
        QTest::newRow("Escape") << QList<Key>{{0x1B}} << "Esc";
        QTest::newRow("F12") << QList<Key>{{0x7B}} << "F12";
        // A later key with no name empties the text.
        QTest::newRow("a key without a name last") << QList<Key>{{A}, {0x10}} << "";
    }

    void singleKeyCapture()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(QString, keyText);
        addKey dialog;
        Press(dialog, keys);
        QCOMPARE(dialog.KeyText, keyText);
        QCOMPARE(EntryOf(dialog), keyText);
    }

    // OK accepts a caught key (exec 1); without one it answers nothing, like
    // Cancel (exec 0); Escape does not end the dialog.
    void singleKeyAnswer_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << QList<Key>{{A}} << QStringList{"NewHong"} << int(QDialog::Accepted) << true;
        // Generic Shift names no key, so OK has nothing to accept and exec() returns Rejected.
        QTest::newRow("OK without a key") << QList<Key>{{0x10}} << QStringList{"NewHong"} << int(QDialog::Rejected)
                                          << false;
        QTest::newRow("Cancel") << QList<Key>{{A}} << QStringList{"NewHong_2"} << int(QDialog::Rejected) << false;
        QTest::newRow("Escape, then close") << QList<Key>{{A}}
                                            << QStringList{ModalDialogAnswerer::kEscape, "CloseButton"}
                                            << int(QDialog::Rejected) << false;
    }

    void singleKeyAnswer()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(QStringList, answers);
        QFETCH(int, result);
        QFETCH(bool, ok);
        addKey dialog;
        Press(dialog, keys);
        ModalDialogAnswerer answerer(answers);
        QCOMPARE(dialog.exec(), result);
        // Every listed answer was used; for the Escape row this means CloseButton was still needed
        // to end the dialog.
        QVERIFY(answerer.AllAnswered());
        QCOMPARE(dialog.IsOk, ok);
    }

    // Each dialog listens to its own hook slot only.
    void hookFeedsTheOpenDialogs()
    {
        GroupKey combination;
        addKey single;
        // Each call names a slot. C, sent to the MacroPage slot, must reach neither dialog, so the
        // combination entry holds only A and the single-key dialog only B.
        KeyboardHook::HookProc(KeyHookSlot::ComboDialog, KeyMessage::KeyDown, A);
        KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, B);
        KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, C);
        QCOMPARE(EntryOf(combination), QString("A"));
        QCOMPARE(single.KeyText, QString("B"));
    }

    // Keys typed while the dialog's window is in front reach the entry, which
    // no typed key edits; Escape is caught and does not end the dialog.
    void keysTypedInTheDialogWindowAreCaught()
    {
        GroupKey dialog;
        dialog.show();
        dialog.activateWindow();
        // Typed keys go through the active window, so the dialog must really be active before keys
        // are sent.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_F12})
            QTest::keyClick(dialog.windowHandle(), key);
        QCOMPARE(EntryOf(dialog), QString("A+Esc+F12"));
        QVERIFY(dialog.isVisible());
        dialog.on_NewHong_2_clicked();
    }

    // Whichever way the dialog ends, its hook goes, and the callback it left
    // never reaches the dialog once it is destroyed.
    void everyEndRemovesTheHook_data()
    {
        QTest::addColumn<MakeCaptureDialog>("make");
        QTest::addColumn<KeyHookSlot>("slot");
        QTest::addColumn<QString>("end"); // a button, "window close" or "destroyed"
        const QList<QPair<QString, MakeCaptureDialog>> dialogs = {
            {"GroupKey", [] { return new GroupKey; }},
            {"addKey", [] { return new addKey; }},
        };
        for (const auto& dialog : dialogs) {
            // GroupKey listens on ComboDialog and addKey on KeyDialog.
            const KeyHookSlot slot = dialog.first == "GroupKey" ? KeyHookSlot::ComboDialog : KeyHookSlot::KeyDialog;
            // Five endings for each dialog, ten rows in all.
            for (const QString end : {"NewHong", "NewHong_2", "CloseButton", "window close", "destroyed"})
                QTest::newRow(qPrintable(dialog.first + " " + end)) << dialog.second << slot << end;
        }
    }

    void everyEndRemovesTheHook()
    {
        QFETCH(MakeCaptureDialog, make);
        QFETCH(KeyHookSlot, slot);
        QFETCH(QString, end);
        // Held in a unique_ptr so the "destroyed" row can end the dialog by resetting it.
        std::unique_ptr<KeyCaptureDialog> dialog(make());
        // Creating the dialog alone installs its hook.
        QVERIFY(KeyboardHook(slot).IsInstalled());
        dialog->show();
        KeyboardHook::HookProc(slot, KeyMessage::KeyDown, A);
        if (end == "window close")
            dialog->close();
        else if (end == "destroyed")
            dialog.reset();
        else
            dialog->findChild<QToolButton*>(end)->click();
        // The slot's hook is gone however the dialog ended.
        QVERIFY(!KeyboardHook(slot).IsInstalled());
        // In the "destroyed" row the pointer is already null, so there is nothing left to check.
        if (dialog)
            QVERIFY(!dialog->isVisible());

        dialog.reset();
        KeyboardHook bare(slot); // the dialog's callback is still registered
        bare.Install();
        // A fresh hook on the same slot delivers a key that must not reach the destroyed dialog.
        // Nothing is compared here, so the row passes once the call completes.
        KeyboardHook::HookProc(slot, KeyMessage::KeyDown, B);
        bare.Uninstall();
    }
};

// Creates the application and runs each private slot, with its data rows; the moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestCaptureDialogs)
#include "tst_capturedialogs.moc"
