/*
 * Tests the macro recorder through MacroPageFixture, which exposes the page's widgets, its
 * recorder and its context by name. Each test gets a fresh fixture with one listed macro "m"
 * selected, and a spy on SigStartRecord, whose argument is 0 on start and 1 on stop. Keys reach
 * the recorder either through the hook procedure on the MacroPage slot (Key, Type) or as Qt key
 * events sent to the fixture's window. Results are read as listWidgetKey's short row texts. The
 * last tests check RecordingKeyName's table and the AppendKeyItem and AppendDelayItem row builders
 * on their own.
 */
#include "MacroTestKit.h"
#include "common/EventWaits.h"

#include "core/PostMsg.h"

#include <QSignalSpy>
#include <QTest>
#include <QKeyEvent>
#include <QWindow>

namespace {

// Delivers one key message as the system hook would.
void Key(KeyMessage message, int virtualKey)
{
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, message, virtualKey);
}

// Press and release with no pause, so the delay between them is near zero unless the fixed default
// delay is on.
void Type(int virtualKey)
{
    Key(KeyMessage::KeyDown, virtualKey);
    Key(KeyMessage::KeyUp, virtualKey);
}

} // namespace

class TestMacroRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FreshMacroFolder();
        m_Page.reset(new MacroPageFixture);
        m_Page->listWidgetHong->addItem("m");
        // A shown macro is needed before Start accepts; startNeedsASelectedMacro undoes this.
        m_Page->Select("m");
        // Made after the selection, so it sees only the recorder's signals.
        m_Starts.reset(new QSignalSpy(PostMsg::GetInstance(), SIGNAL(SigStartRecord(int))));
    }
    void cleanup() { m_Page.reset(); }

    void startNeedsASelectedMacro();
    void typedKeysBecomeRowsWithDelays();
    void fixedDelaysInDefaultMode();
    void heldKeyIsRecordedOnce();
    void pressOfTheLastReleasedKeyIsDropped();
    void keysWithoutANameLeaveNoRow();
    void seventiethEventEndsTheRecording();
    void stopAndLeavingRestoreTheIdleLook();
    void keysOfTheProgramsWindowAreRecorded();
    void heldKeyUnderX11IsRecordedOnce();
    void typedKeysReachNoControlWhileRecording();
    void delayTimeStopsAt65535();
    void keyNames_data();
    void keyNames();
    void rowBuilders();

private:
    QScopedPointer<MacroPageFixture> m_Page;
    QScopedPointer<QSignalSpy> m_Starts;
};

void TestMacroRecorder::startNeedsASelectedMacro()
{
    // Nothing current; then a current row whose macro is not shown (a right
    // click or an arrow key moved it): no macro would receive the rows.
    for (const int current : {-1, 0}) {
        // An empty name shows no macro; the current row is then set to -1, then 0.
        m_Page->Select(QString());
        m_Page->listWidgetHong->setCurrentRow(current);
        // The refusal dialog is answered through its "NewHong" button.
        DialogScript script{{"NewHong", QString()}};
        m_Page->recorder.Start();
        QCOMPARE(script.shown, QStringList({"ExeIsRun"}));
        QVERIFY(!g_MacroRecording);
        QVERIFY(m_Page->StopRecord->isHidden());
        QVERIFY(m_Starts->isEmpty());
    }
}

void TestMacroRecorder::typedKeysBecomeRowsWithDelays()
{
    // A row left from before; Start must clear it.
    SetShortRows(m_Page->listWidgetKey, {"Z+"});
    m_Page->recorder.Start();
    QCOMPARE(m_Starts->takeFirst(), QList<QVariant>({0}));
    QVERIFY(g_MacroRecording);
    QVERIFY(m_Page->context.EventsChanged);
    QVERIFY(!m_Page->listWidgetHong->isEnabled());
    QVERIFY(!m_Page->ChooseEvent->isEnabled());
    QVERIFY(m_Page->StartRecord->isHidden() && m_Page->DelayTime->isHidden());
    QCOMPARE(m_Page->listWidgetKey->count(), 0);

    Type('A');
    // The 30 ms wait makes the gap between A's release and B's press, row 3, at least 25 ms. The
    // rows run A+, delay, A-, delay, B+, delay, B-.
    QTest::qWait(30);
    Type('B');
    const QStringList rows = ShortTexts(m_Page->listWidgetKey);
    QCOMPARE(rows.size(), 7);
    QCOMPARE(QStringList({rows[0], rows[2], rows[4], rows[6]}), QStringList({"A+", "A-", "B+", "B-"}));
    QVERIFY2(rows[3].chopped(2).toInt() >= 25, qPrintable(rows[3]));
    // KeyCount counts key rows only: 4 of the 7 rows.
    QCOMPARE(m_Page->recorder.KeyCount(), 4);
}

void TestMacroRecorder::fixedDelaysInDefaultMode()
{
    // In default mode every gap gets DelayTime, whatever the real timing.
    m_Page->DefaultDelay->setChecked(true);
    m_Page->DelayTime->setValue(20);
    m_Page->recorder.Start();
    Type('A');
    Type('B');
    QCOMPARE(ShortTexts(m_Page->listWidgetKey), QStringList({"A+", "20ms", "A-", "20ms", "B+", "20ms", "B-"}));
}

void TestMacroRecorder::heldKeyIsRecordedOnce()
{
    m_Page->recorder.Start();
    Key(KeyMessage::KeyDown, 'A');
    // Repeated presses of a held key add no rows.
    for (int i = 0; i < 5; ++i)
        Key(KeyMessage::KeyDown, 'A');
    QTest::qWait(40);
    Key(KeyMessage::KeyUp, 'A');
    const QStringList rows = ShortTexts(m_Page->listWidgetKey);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2], QString("A-"));
    // One delay row spans the whole hold, at least 35 after a 40 ms wait.
    QVERIFY2(rows[1].chopped(2).toInt() >= 35, "the delay measures how long the key was held");
}

void TestMacroRecorder::pressOfTheLastReleasedKeyIsDropped()
{
    m_Page->DefaultDelay->setChecked(true);
    m_Page->recorder.Start();
    Key(KeyMessage::KeyDown, 'A');
    Key(KeyMessage::KeyDown, 'B');
    Key(KeyMessage::KeyUp, 'A');
    // A new press of the key released last is dropped, so nothing follows "A-".
    Key(KeyMessage::KeyDown, 'A');
    QCOMPARE(ShortTexts(m_Page->listWidgetKey), QStringList({"A+", "10ms", "B+", "10ms", "A-"}));
}

void TestMacroRecorder::keysWithoutANameLeaveNoRow()
{
    m_Page->DefaultDelay->setChecked(true);
    m_Page->recorder.Start();
    Key(KeyMessage::KeyDown, 'A');
    // A key without a name leaves neither a key row nor a delay row.
    Key(KeyMessage::KeyDown, 0xAF); // volume up
    Key(KeyMessage::KeyUp, 'A');
    Type(0xAF); // last: no delay row is left at the end
    QCOMPARE(ShortTexts(m_Page->listWidgetKey), QStringList({"A+", "10ms", "A-"}));
    QCOMPARE(m_Page->recorder.KeyCount(), 2);
}

void TestMacroRecorder::seventiethEventEndsTheRecording()
{
    m_Page->DefaultDelay->setChecked(true);
    m_Page->recorder.Start();
    DialogScript script{{"NewHong", QString()}};
    // 36 typings are 72 events. Recording ends at the 70th: 70 key rows plus 69 delays give 139
    // rows.
    for (int i = 0; i < 36; ++i)
        Type(i % 2 ? 'A' : 'B');
    QCOMPARE(script.shown, QStringList({"KeyNumberLimit"}));
    QCOMPARE(m_Page->listWidgetKey->count(), 139);
    QVERIFY(!g_MacroRecording);
    QVERIFY2(m_Page->StartRecord->isHidden(), "the page keeps its recording look until Stop");
    // Later keys are ignored. Only the start signal was sent, so the spy holds one entry.
    Type('C');
    QCOMPARE(m_Page->listWidgetKey->count(), 139);
    QCOMPARE(m_Starts->size(), 1);
}

void TestMacroRecorder::stopAndLeavingRestoreTheIdleLook()
{
    for (const bool leaving : {false, true}) {
        m_Page->recorder.Start();
        Type('A');
        m_Starts->clear();
        // Both paths emit 1 and restore the idle controls; only Stop leaves Save active.
        leaving ? m_Page->recorder.ResetOnLeavingPages() : m_Page->recorder.Stop();
        QCOMPARE(m_Starts->size(), 1);
        QCOMPARE(m_Starts->takeFirst(), QList<QVariant>({1}));
        QVERIFY(!g_MacroRecording);
        QVERIFY(!m_Page->StartRecord->isHidden() && m_Page->StopRecord->isHidden());
        QVERIFY(!m_Page->DelayTime->isHidden() && !m_Page->NumberEdit->isHidden());
        QVERIFY(m_Page->listWidgetHong->isEnabled() && m_Page->ChooseEvent->isEnabled());
        QCOMPARE(m_Page->Save->isEnabled(), !leaving);
        QCOMPARE(m_Page->listWidgetKey->count(), 3);
        Type('B'); // the hook is gone
        QCOMPARE(m_Page->listWidgetKey->count(), 3);
    }
}

void TestMacroRecorder::keysOfTheProgramsWindowAreRecorded()
{
    m_Page->DefaultDelay->setChecked(true);
    m_Page->page.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_Page->page));
    m_Page->recorder.Start();
    // Qt key events sent to the window are recorded too; keypad 5 becomes "Num5".
    QTest::keyClick(m_Page->page.windowHandle(), Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(m_Page->page.windowHandle(), Qt::Key_Tab);
    // The last release waits a moment for a press that would make it an X11 auto-repeat.
    QTRY_COMPARE_EVENT(ShortTexts(m_Page->listWidgetKey),
                 QStringList({"Num5+", "10ms", "Num5-", "10ms", "Tab+", "10ms", "Tab-"}));
}

// X11 repeats a held key as release/press pairs with one timestamp; the
// recording still holds one press and one release.
void TestMacroRecorder::heldKeyUnderX11IsRecordedOnce()
{
    m_Page->DefaultDelay->setChecked(true);
    m_Page->page.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_Page->page));
    m_Page->recorder.Start();
    // Release and press at the same timestamp, 500 and then 540, are repeats. Only the press at 5
    // and the release at 900 remain.
    const QList<std::pair<QEvent::Type, ulong>> events = {
        {QEvent::KeyPress, 5},    {QEvent::KeyRelease, 500}, {QEvent::KeyPress, 500},
        {QEvent::KeyRelease, 540}, {QEvent::KeyPress, 540}, {QEvent::KeyRelease, 900}};
    for (const auto& [type, timestamp] : events) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, "a");
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(m_Page->page.windowHandle(), &event);
    }
    QTRY_COMPARE_EVENT(ShortTexts(m_Page->listWidgetKey), QStringList({"A+", "10ms", "A-"}));
}

// The typed keys go to the recording only: Tab does not move the focus to a
// loop box, Space does not tick it.
void TestMacroRecorder::typedKeysReachNoControlWhileRecording()
{
    m_Page->page.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_Page->page));
    m_Page->ReUntilLoose->setFocus();
    m_Page->recorder.Start();
    QWindow* window = m_Page->page.windowHandle();
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Space);
    // Three keys give 6 events and 11 rows, and neither the box's tick nor the focus moved.
    QTRY_COMPARE_EVENT(m_Page->listWidgetKey->count(), 11);
    QVERIFY(m_Page->ReNumber->isChecked());
    QVERIFY(m_Page->ReUntilLoose->hasFocus());

    m_Page->recorder.Stop();
    QTest::keyClick(window, Qt::Key_Space);
    // After Stop, Space reaches the focused box again and ticks it.
    QVERIFY(m_Page->ReUntilLoose->isChecked());
}

void TestMacroRecorder::delayTimeStopsAt65535()
{
    // The test connects the spin box to LimitDelayTime itself. 70000 is brought back to 65535,
    // while 65534 stays.
    QObject::connect(m_Page->DelayTime, QOverload<int>::of(&QSpinBox::valueChanged), &m_Page->page,
                     [this](int value) { m_Page->recorder.LimitDelayTime(value); });
    m_Page->DelayTime->setValue(70000);
    QCOMPARE(m_Page->DelayTime->value(), 65535);
    m_Page->DelayTime->setValue(65534);
    QCOMPARE(m_Page->DelayTime->value(), 65534);
}

void TestMacroRecorder::keyNames_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QString>("name");
    // false means RecordingKeyName returns no value; clear (12) has a name entry whose text is
    // empty.
    QTest::addColumn<bool>("named");
    QTest::newRow("digit") << 0x37 << "7" << true;
    QTest::newRow("keypad digit") << 0x60 << "Num0" << true;
    QTest::newRow("F12") << 0x7B << "F12" << true;
    QTest::newRow("clear: named without a text") << 12 << "" << true;
    QTest::newRow("left arrow") << 37 << QString::fromUtf8("←") << true;
    QTest::newRow("right Alt") << 165 << "RAlt" << true;
    QTest::newRow("grave") << 192 << "`" << true;
    QTest::newRow("backslash") << 220 << "\\" << true;
    QTest::newRow("plain Shift code") << 16 << "" << false;
    QTest::newRow("F13") << 0x7C << "" << false;
}

void TestMacroRecorder::keyNames()
{
    QFETCH(int, virtualKey);
    QFETCH(QString, name);
    QFETCH(bool, named);
    const std::optional<QString> found = RecordingKeyName(virtualKey);
    QCOMPARE(found.has_value(), named);
    QCOMPARE(found.value_or(QString()), name);
}

void TestMacroRecorder::rowBuilders()
{
    QListWidget* events = m_Page->listWidgetKey;
    SetShortRows(events, {"A+", "10ms", "A-"});
    // AppendKeyItem appends the row and makes it current, here row 3.
    AppendKeyItem(m_Page->listWidgetHong, events, "A", true);
    QCOMPARE(events->currentRow(), 3);
    // AppendDelayItem appends without moving the current row, and 12.6 is shown rounded as "13ms".
    AppendDelayItem(m_Page->listWidgetHong, events, 12.6);
    QCOMPARE(events->currentRow(), 3);
    AppendKeyItem(m_Page->listWidgetHong, events, "A", false);
    AppendDelayItem(m_Page->listWidgetHong, events, 0);
    QCOMPARE(ShortTexts(events), QStringList({"A+", "10ms", "A-", "A+", "13ms", "A-", "0ms"}));
    // The release row "A-" at index 5 carries kReleaseRowType.
    QCOMPARE(events->item(5)->type(), kReleaseRowType);

    // With no current macro, neither builder appends, so the count stays 7.
    m_Page->listWidgetHong->setCurrentRow(-1);
    AppendKeyItem(m_Page->listWidgetHong, events, "B", true);
    AppendDelayItem(m_Page->listWidgetHong, events, 5);
    QCOMPARE(events->count(), 7);
}

QTEST_MAIN(TestMacroRecorder)
#include "tst_macrorecorder.moc"
