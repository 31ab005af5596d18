/*
 * Exercises the macro page as a whole widget. Each test starts from a fresh macro folder holding
 * a.ini and b.ini, a generated language table whose texts read "row:index", and a Macro page
 * placed inside a KeyCatcher that records the keys the page lets through. Tests drive the page in
 * three ways: through its own controls, found by object name; through the PostMsg hub's signals;
 * and through KeyboardHook::HookProc, as the system hook would. Dialogs opened on the way are
 * answered by NextDialog, DialogScript or ModalDialogAnswerer. cleanup destroys the holder, which
 * also destroys the page, and clears the global recording flag in case a test left it set.
 */
#include "MacroTestKit.h"

#include "common/EventWaits.h"
#include "common/ModalDialogAnswerer.h"
#include "core/LanguageLoader.h"
#include "core/LanguageTables.h"
#include "core/PostMsg.h"
#include "device/KeyCodes.h"
#include "pages/macro/Macro.h"
#include "platform/KeyboardHook.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cstring>
#include <functional>

namespace {

// The page's parent: sees the key presses that the page lets through.
class KeyCatcher : public QWidget
{
public:
    // Qt key codes of each key press that reaches the holder, in arrival order;
    // escapeAndF12StayOnThePage compares the whole list.
    QList<int> keys;

protected:
    // Only records the key; the base handler is not called.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Runs action on the next modal dialog or popup menu that opens.
class NextDialog : public QObject
{
public:
    // Polling is needed because a modal dialog's exec() blocks the code that opened it, while this
    // timer still fires inside the dialog's own event loop. Every 5 ms it looks for an active
    // popup first, then for an active modal widget.
    explicit NextDialog(std::function<void(QWidget*)> action) : m_Action(std::move(action))
    {
        connect(&m_Poll, &QTimer::timeout, this, [this] {
            QWidget* widget = QApplication::activePopupWidget();
            if (!widget)
                widget = QApplication::activeModalWidget();
            if (!widget || !m_Action)
                return;
            // Kept so a test can check which dialog opened, for example "AddDelayTime"; it stays
            // empty until the action has run.
            shown = widget->metaObject()->className();
            // std::exchange empties m_Action before calling it, so the action runs once. Later
            // ticks, including any from an event loop the action itself spins, find it empty and
            // return. The timer keeps running until the NextDialog is destroyed.
            std::exchange(m_Action, nullptr)(widget);
        });
        m_Poll.start(5);
    }

    QString shown;

private:
    QTimer m_Poll;
    std::function<void(QWidget*)> m_Action;
};

// Language rows whose text k of row r reads "r:k".
QList<QStringList> LanguageRows(int rows)
{
    // Gives every text a distinct value, so a test can read off which index the page used for
    // which control. With rows = 2, text 17 of row 1 is "1:17".
    QList<QStringList> table;
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        // Thirty texts per row cover index 29, the highest the tests read (the context menu's
        // second command).
        for (int k = 0; k < 30; ++k)
            texts << QString("%1:%2").arg(row).arg(k);
        table << texts;
    }
    return table;
}

} // namespace

class TestMacroPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // a.ini holds loop value 3 and the rows the page shows as "A+", "25ms", "A-"; b.ini holds
        // only loop value 1 and no events.
        m_Folder = FreshMacroFolder();
        WriteBytes(m_Folder + "/b.ini", "1\n");
        WriteBytes(m_Folder + "/a.ini", "3\n0x04 1 0\n25ms\n0x04 1 1\n");
        // Two language rows and index 0, so the page's texts read "0:k" unless a test switches
        // language.
        g_LangTextsMacro = LanguageRows(2);
        g_LanguageIndex = 0;
        // The page gets the holder as its parent, so resetting m_Holder also deletes the page;
        // m_Page is never deleted on its own.
        m_Holder.reset(new KeyCatcher);
        m_Page = new Macro(m_Holder.get());
        // Sizing the holder to the page keeps the whole page visible, so clicks at item centres
        // land on the items.
        m_Holder->resize(m_Page->size());
        m_Holder->show();
        // Mouse clicks and visualItemRect need a shown, laid-out list.
        QVERIFY(QTest::qWaitForWindowExposed(m_Holder.get()));
    }
    void cleanup()
    {
        m_Holder.reset();
        g_MacroRecording = false;
    }

    // The list reads a before b although b.ini was written first. The page has a fixed size of
    // 883×630. An inactive Save carries the grey 127,127,127 in its style sheet.
    void freshPageShowsTheStoredMacrosAndItsDefaults()
    {
        QCOMPARE(Texts(List("listWidgetHong")), (QStringList{"a", "b"}));
        QCOMPARE(List("listWidgetHong")->currentRow(), -1);
        QCOMPARE(List("listWidgetKey")->count(), 0);
        QVERIFY(Box("ReNumber")->isChecked());
        QCOMPARE(Spin("NumberEdit")->value(), 1);
        QVERIFY(Box("AutoInsertDelay")->isChecked());
        QCOMPARE(Spin("DelayTime")->value(), 10);
        QVERIFY(Button("StartRecord")->isVisible());
        QVERIFY(!Button("StopRecord")->isVisible());
        QVERIFY(!Button("Save")->isEnabled());
        QVERIFY(Button("Save")->styleSheet().contains("127,127,127"));
        QCOMPARE(m_Page->size(), QSize(883, 630));
    }

    // Each row names a hub signal in SIGNAL() string form, the form QObject::receivers expects.
    void hubSignalsReachThePage_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("button to macro") << QByteArray(SIGNAL(SigButtonToMacro(FlashDataMap,int)));
        QTest::newRow("macro download") << QByteArray(SIGNAL(SigMacroDownLoadData(QString,int)));
        QTest::newRow("leaving the pages") << QByteArray(SIGNAL(SigSetMacroPage()));
        QTest::newRow("language") << QByteArray(SIGNAL(SigAllLanguage(int)));
    }
    // A second Macro on the stack must add exactly one receiver of the signal to the hub and
    // remove it when destroyed. Counting before and after keeps the fixture's own page out of the
    // result.
    void hubSignalsReachThePage()
    {
        QFETCH(QByteArray, signal);
        const int before = ReceiverCount(signal);
        {
            Macro another;
            QCOMPARE(ReceiverCount(signal), before + 1);
        }
        QCOMPARE(ReceiverCount(signal), before);
    }

    // Loading a macro fills its rows and its loop count but is no change, so Save stays inactive.
    void clickingAMacroShowsItsRowsAndLoopValue()
    {
        ClickMacro("a");
        QCOMPARE(ShortTexts(List("listWidgetKey")), (QStringList{"A+", "25ms", "A-"}));
        QCOMPARE(Spin("NumberEdit")->value(), 3);
        QVERIFY(!Button("Save")->isEnabled());
    }

    // A loop mode moved by hand is a change that Save writes and reports.
    // What the keyboard highlights is what the page shows, so Save, recording
    // and editing go to the highlighted macro.
    void keyboardSelectionShowsTheMacro()
    {
        QListWidget* macros = List("listWidgetHong");
        macros->setFocus(); // makes a row current without highlighting it: nothing shown
        QCOMPARE(List("listWidgetKey")->count(), 0);
        QTest::keyClick(macros, Qt::Key_End);
        QTest::keyClick(macros, Qt::Key_Up);
        QCOMPARE(macros->currentItem()->text(), QString("a"));
        QCOMPARE(ShortTexts(List("listWidgetKey")), (QStringList{"A+", "25ms", "A-"}));
        QCOMPARE(Spin("NumberEdit")->value(), 3);

        QTest::keyClick(macros, Qt::Key_B); // type-ahead
        QCOMPARE(macros->currentItem()->text(), QString("b"));
        QCOMPARE(List("listWidgetKey")->count(), 0);
        QCOMPARE(Spin("NumberEdit")->value(), 1);
        // The loop mode is changed on b only after the keyboard moved to b. Saving then rewrites
        // b.ini's loop line to 253 and leaves a.ini's bytes as they were.
        Box("ReUntil")->click();
        Button("Save")->click();
        QCOMPARE(FileBytes(m_Folder + "/b.ini"), QByteArray("253\n"));
        QCOMPARE(FileBytes(m_Folder + "/a.ini"), QByteArray("3\n0x04 1 0\n25ms\n0x04 1 1\n"));
    }

    void changingTheLoopModeIsSavedAndReported()
    {
        // Records every SigUpDataMacro the hub emits, with its arguments.
        QSignalSpy updates(PostMsg::GetInstance(), SIGNAL(SigUpDataMacro(QString,int)));
        ClickMacro("a");
        // A real mouse click, not setChecked, so the change passes through the page's handlers as
        // a user's would.
        QTest::mouseClick(Box("ReUntil"), Qt::LeftButton);
        QVERIFY(Box("ReUntil")->isChecked());
        QVERIFY(Button("Save")->isEnabled());
        QVERIFY(!Button("Save")->styleSheet().contains("127,127,127"));

        Button("Save")->click();
        // Polls until the file starts with the new loop line.
        QTRY_VERIFY_EVENT(FileBytes(m_Folder + "/a.ini").startsWith("253\n"));
        QCOMPARE(updates.count(), 1);
        // One report, carrying the macro's name and the value 1.
        QCOMPARE(updates.at(0), (QList<QVariant>{"a", 1}));
    }

    void countChangeActivatesSave()
    {
        ClickMacro("b");
        // Setting the value in code activates Save just as typing would.
        Spin("NumberEdit")->setValue(9);
        QVERIFY(Button("Save")->isEnabled());
    }

    void recordingTakesKeysBetweenStartAndStop()
    {
        QSignalSpy lock(PostMsg::GetInstance(), SIGNAL(SigStartRecord(int)));
        ClickMacro("b");
        // With DefaultDelay ticked, the gap between B's press and release becomes the DelayTime
        // default of 10, hence the "10ms" row.
        Box("DefaultDelay")->click();
        Button("StartRecord")->click();
        QVERIFY(g_MacroRecording);
        QVERIFY(Button("StopRecord")->isVisible());
        QVERIFY(!List("listWidgetHong")->isEnabled());
        // Key messages go straight into the hook procedure on the MacroPage slot, as the system
        // hook would deliver them.
        KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'B');
        KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyUp, 'B');
        Button("StopRecord")->click();

        QVERIFY(!g_MacroRecording);
        QCOMPARE(ShortTexts(List("listWidgetKey")), (QStringList{"B+", "10ms", "B-"}));
        // SigStartRecord carries 0 when recording starts and 1 when it stops.
        QCOMPARE(lock.count(), 2);
        QCOMPARE(lock.at(0).at(0).toInt(), 0);
        QCOMPARE(lock.at(1).at(0).toInt(), 1);
        QVERIFY(Button("StartRecord")->isVisible());
        QVERIFY(Button("Save")->isEnabled());
    }

    void leavingThePagesEndsARecordingAndDeactivatesSave()
    {
        QSignalSpy lock(PostMsg::GetInstance(), SIGNAL(SigStartRecord(int)));
        // Leaving the pages emits SigStartRecord(1) even when nothing records.
        PostMsg::GetInstance()->EmitSetMacroPage();
        QCOMPARE(lock.count(), 1); // also when nothing records
        QCOMPARE(lock.at(0).at(0).toInt(), 1);

        ClickMacro("b");
        Button("StartRecord")->click();
        QVERIFY(g_MacroRecording);
        PostMsg::GetInstance()->EmitSetMacroPage();
        QVERIFY(!g_MacroRecording);
        QVERIFY(Button("StartRecord")->isVisible());
        QVERIFY(!Button("StopRecord")->isVisible());
        QVERIFY(List("listWidgetHong")->isEnabled());
        QVERIFY(!Button("Save")->isEnabled());
        // After leaving, a key through the hook adds no row.
        KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'C');
        QCOMPARE(List("listWidgetKey")->count(), 0);
    }

    void languageTexts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("second language") << 2 << 1 << QString();
        // Only the sixth language (index 5) sets a tool tip, its text 2. For index 1 the page
        // clears the "old" tool tip set below.
        QTest::newRow("sixth language has the tool tip") << 6 << 5 << "5:2";
    }
    void languageTexts()
    {
        QFETCH(int, rows);
        QFETCH(int, index);
        QFETCH(QString, toolTip);
        g_LangTextsMacro = LanguageRows(rows);
        // A known tool tip set first shows that the page overwrites it either way.
        Button("NewHong")->setToolTip("old");
        PostMsg::GetInstance()->EmitAllLanguage(index);

        const QString row = QString::number(index) + ":";
        QCOMPARE(Label("label")->text(), row + "0");
        QCOMPARE(Button("NewHong")->text(), row + "2");
        QCOMPARE(Button("NewHong")->toolTip(), toolTip);
        QCOMPARE(Label("AutoInsertDelayLabel")->text(), row + "8");
        QCOMPARE(Box("DefaultDelay")->text(), row + "9");
        QCOMPARE(Label("ReUntilLooseLabel")->text(), row + "10");
        QCOMPARE(Box("ReNumber")->text(), row + "13");
        QCOMPARE(Button("Save")->text(), row + "23");
        // Item 0 of the chooser stays empty; items 3 to 8 take texts 17 to 22.
        QComboBox* chooser = m_Page->findChild<QComboBox*>("ChooseEvent");
        QCOMPARE(chooser->itemText(0), QString());
        QCOMPARE(chooser->itemText(3), row + "17");
        QCOMPARE(chooser->itemText(4), row + "18");
        QCOMPARE(chooser->itemText(8), row + "22");
        // The mouse button names are globals taken from texts 18 to 22, the same texts as chooser
        // items 4 to 8.
        QCOMPARE(g_MouseButtonNameLeft, row + "18");
        QCOMPARE(g_MouseButtonNameRight, row + "19");
        QCOMPARE(g_MouseButtonNameMiddle, row + "20");
        QCOMPARE(g_MouseButtonNameForward, row + "21");
        QCOMPARE(g_MouseButtonNameBack, row + "22");
    }

    // Each shipped language's texts stay inside their buttons; the record
    // buttons' texts keep clear of the dot at the left end of their pictures.
    void shippedTextsFitTheirButtons()
    {
        // The real language files are copied into the temporary folders and loaded; they must
        // provide exactly two languages.
        QVERIFY(CopyShippedFiles("Language"));
        g_LangTextsMacro.clear();
        LoadLanguageFiles();
        QCOMPARE(g_LangTextsMacro.size(), 2);
        // kMargin is the clearance in pixels kept on each side of a text; kDotEnd is the x where
        // the dot at the left of a record button's picture ends.
        constexpr int kMargin = 6;
        constexpr int kDotEnd = 24;
        for (int language = 0; language < 2; ++language) {
            PostMsg::GetInstance()->EmitAllLanguage(language);
            for (const char* name : {"NewHong", "DeleteHong", "Amend", "DeleteKey", "Save"}) {
                QAbstractButton* button = Button(name);
                const int needed = button->fontMetrics().horizontalAdvance(button->text());
                QVERIFY2(needed <= button->width() - 2 * kMargin, qPrintable(button->text()));
            }
            for (const char* name : {"StartRecord", "StopRecord"}) {
                auto* button = m_Page->findChild<QPushButton*>(name);
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                // The text is centred in the style's contents rectangle, so its left edge is the
                // centre minus half its width. With centre 60 and text width 40, left is 40: it
                // must be at least 24, and 40 + 40 must be at most the width minus 6.
                const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const int needed = button->fontMetrics().horizontalAdvance(button->text());
                const int left = contents.center().x() - needed / 2;
                QVERIFY2(left >= kDotEnd && left + needed <= button->width() - kMargin, qPrintable(button->text()));
            }
        }
    }

    // A language change event brings back the form's texts; the chosen
    // language, the chooser's item and the two numbers stay, and nothing
    // counts as a change.
    void languageChangeEventKeepsTextsAndValues()
    {
        QComboBox* chooser = m_Page->findChild<QComboBox*>("ChooseEvent");
        chooser->setCurrentIndex(3);
        Spin("DelayTime")->setValue(500);
        Spin("NumberEdit")->setValue(7);
        ClickMacro("b"); // Save inactive again; the count shows b's loop value
        // Set again because ClickMacro just replaced it with b's loop value 1.
        Spin("NumberEdit")->setValue(7);
        // Leaving the pages makes Save inactive, so the final check sees only what the language
        // change event does.
        PostMsg::GetInstance()->EmitSetMacroPage();

        // Sent directly; the texts come back from row 0 because g_LanguageIndex is 0.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_Page, &change);

        QCOMPARE(chooser->currentIndex(), 3);
        // Still nine items: rebuilding the texts neither adds nor removes entries.
        QCOMPARE(chooser->count(), 9);
        QCOMPARE(Spin("DelayTime")->value(), 500);
        QCOMPARE(Spin("NumberEdit")->value(), 7);
        QCOMPARE(Label("label")->text(), QString("0:0"));
        QCOMPARE(chooser->itemText(1), QString("0:15"));
        QVERIFY(!Button("Save")->isEnabled());
    }

    // Escape and F12 are kept by the page; only A reaches the holder.
    void escapeAndF12StayOnThePage()
    {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F12, Qt::Key_A})
            QTest::keyClick(m_Page, key);
        QCOMPARE(m_Holder->keys, QList<int>{Qt::Key_A});
    }

    void clickOnThePageTakesTheFocusFromTheNumbers()
    {
        // setFocus takes effect only in an active window, so the holder is activated first.
        QApplication::setActiveWindow(m_Holder.get());
        QVERIFY(QTest::qWaitForWindowActive(m_Holder.get()));
        Spin("DelayTime")->setFocus();
        QTRY_VERIFY_EVENT(Spin("DelayTime")->hasFocus());
        // Clicks the page's "MacroPage" background at (20, 20), away from the number boxes.
        QTest::mouseClick(m_Page->findChild<QWidget*>("MacroPage"), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!Spin("DelayTime")->hasFocus());
    }

    void delayTimeStopsAtTheLongestDelay()
    {
        // 65535 is the largest delay the box keeps.
        Spin("DelayTime")->setValue(70000);
        QCOMPARE(Spin("DelayTime")->value(), 65535);
    }

    // The insert-event chooser runs the button page's key and delay dialogs.
    void insertedEventsComeFromTheButtonPagesDialogs()
    {
        ClickMacro("a");
        List("listWidgetKey")->setCurrentRow(2);
        QComboBox* chooser = m_Page->findChild<QComboBox*>("ChooseEvent");

        // Sets the delay dialog's spin box to 250 and accepts with its button named "NewHong".
        NextDialog delayDialog([](QWidget* dialog) {
            dialog->findChild<QSpinBox*>()->setValue(250);
            dialog->findChild<QAbstractButton*>("NewHong")->click();
        });
        // Emitted directly, as choosing item 3 would be. The delay dialog runs modally inside this
        // call, and NextDialog answers it there.
        emit chooser->activated(3);
        QCOMPARE(delayDialog.shown, QString("AddDelayTime"));
        QCOMPARE(ShortTexts(List("listWidgetKey")), (QStringList{"A+", "250ms", "A-"}));

        List("listWidgetKey")->setCurrentRow(2);
        NextDialog keyDialog([](QWidget* dialog) {
            // The key C is fed through the KeyDialog hook slot, where the open key dialog receives
            // it.
            KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'C');
            dialog->findChild<QAbstractButton*>("NewHong")->click();
        });
        emit chooser->activated(1);
        QCOMPARE(keyDialog.shown, QString("addKey"));
        QVERIFY(ShortTexts(List("listWidgetKey")).contains("C+"));
    }

    // The macro list's menu offers the page's commands in the language's
    // words; New asks for a name and adds the macro.
    void contextMenuCommandsReachThePage()
    {
        QListWidget* macros = List("listWidgetHong");
        QStringList offered;
        // Collects the menu's command texts, closes the menu, then triggers the first command.
        NextDialog menu([&offered](QWidget* popup) {
            auto* shown = qobject_cast<QMenu*>(popup);
            for (QAction* action : shown->actions())
                offered << action->text();
            QAction* first = shown->actions().at(0);
            shown->close();
            first->trigger();
        });
        // Answers New's name prompt with "fresh" through its "NewHong" button.
        DialogScript prompt({{"NewHong", "fresh"}});
        // The point lies 5 pixels above the viewport's bottom, below both listed macros.
        emit macros->customContextMenuRequested(QPoint(5, macros->viewport()->height() - 5));
        // Texts 28 and 29 of language row 0.
        QCOMPARE(offered, (QStringList{"0:28", "0:29"}));
        QTRY_VERIFY_EVENT(Texts(macros).contains("fresh"));
        QVERIFY(QFile::exists(m_Folder + "/fresh.ini"));
    }

    void deletingAMacroTellsTheButtonPageItsLabel()
    {
        QSignalSpy deleted(PostMsg::GetInstance(), SIGNAL(SigDeleteMacroButton(QString)));
        ClickMacro("b");
        // The confirmation is answered with its "NewHong" button.
        ModalDialogAnswerer confirm({"NewHong"});
        m_Page->DeleteMacro();
        QCOMPARE(Texts(List("listWidgetHong")), QStringList{"a"});
        QCOMPARE(deleted.count(), 1);
        // The label is text 24 of the language row followed by the macro's name: "0:24" + "b".
        QCOMPARE(deleted.at(0).at(0).toString(), QString("0:24b"));
    }

    void macroFromTheDeviceJoinsTheList()
    {
        // dev.ini starts with only its loop line; the page appends the device's events after it.
        WriteBytes(m_Folder + "/dev.ini", "1\n"); // the button page's loop line
        FlashDataMap record{};
        // Slot 2 of a zero-initialised record. The name has no terminator; NameLength gives its
        // length.
        MacroBlock& block = record.Macros[2];
        std::memcpy(block.Name, "dev", 3);
        block.NameLength = 3;
        block.EventCount = 2;
        // The two events end up in the file as a press line, a 40ms delay line and a release line
        // of 0x04.
        block.Events[0] = {0, 1, 0x04, 40};
        block.Events[1] = {1, 1, 0x04, 0};
        // SigAddMacroButton must be emitted once when a device macro is added.
        QSignalSpy rebuilt(PostMsg::GetInstance(), SIGNAL(SigAddMacroButton()));
        PostMsg::GetInstance()->EmitButtonToMacro(record, 2);
        QVERIFY(Texts(List("listWidgetHong")).contains("dev"));
        QCOMPARE(FileBytes(m_Folder + "/dev.ini"), QByteArray("1\n0x04 1 0\n40ms\n0x04 1 1\n"));
        QCOMPARE(rebuilt.count(), 1);
    }

private:
    static int ReceiverCount(const QByteArray& signal)
    {
        // QObject::receivers is protected: a class of our own names it, and the
        // hub is called through the member pointer, as the QObject it is (it
        // is no object of that class, so it must not be cast to one).
        struct Access : QObject
        {
            using QObject::receivers;
        };
        int (QObject::*receivers)(const char*) const = &Access::receivers;
        return (PostMsg::GetInstance()->*receivers)(signal.constData());
    }
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    QListWidget* List(const char* name) const { return m_Page->findChild<QListWidget*>(name); }
    QCheckBox* Box(const char* name) const { return m_Page->findChild<QCheckBox*>(name); }
    QSpinBox* Spin(const char* name) const { return m_Page->findChild<QSpinBox*>(name); }
    QLabel* Label(const char* name) const { return m_Page->findChild<QLabel*>(name); }
    QAbstractButton* Button(const char* name) const { return m_Page->findChild<QAbstractButton*>(name); }
    // Clicks the centre of the item's visual rectangle in the viewport, so the page sees a real
    // selection. A failed QVERIFY or QCOMPARE here returns only from this helper; the test is
    // marked failed but the caller goes on.
    void ClickMacro(const QString& name)
    {
        QListWidget* macros = List("listWidgetHong");
        QListWidgetItem* item = macros->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(macros->viewport(), Qt::LeftButton, {}, macros->visualItemRect(item).center());
        QCOMPARE(macros->currentItem(), item);
    }

    // Temporary macro folder made by FreshMacroFolder for the current test.
    QString m_Folder;
    std::unique_ptr<KeyCatcher> m_Holder;
    // Owned by m_Holder through the parent chain.
    Macro* m_Page = nullptr;
};

QTEST_MAIN(TestMacroPage)
#include "tst_macropage.moc"
