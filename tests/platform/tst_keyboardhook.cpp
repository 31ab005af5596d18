/*
 * Checks that KeyboardHook hands each installed slot's callback a (virtual key, down, repeat)
 * triple, whether the message goes straight into the static HookProc or arrives as a QKeyEvent
 * sent to a QWindow. HookRecorder installs one slot with a recording callback and removes it on
 * destruction. SendKey and SendX11Key build those window events, the latter from short strings
 * with timestamps. Data-driven cases check the mappings VirtualKeyOf and KeyMessageOf make from Qt
 * events. The X11 cases check that release/press pairs sharing a timestamp become repeats once the
 * release wait has passed.
 */
#include "common/EventWaits.h"
#include "platform/KeyboardHook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <tuple>

namespace {

using KeyCall = std::tuple<int, bool, bool>;

// Collects what one slot's callback receives, and removes the hook afterwards
// so that no test leaves a slot installed for the next.
class HookRecorder
{
public:
    // releaseWaitMs: see KeyboardHook::SetReleaseWait.
    explicit HookRecorder(KeyHookSlot slot, int releaseWaitMs = 0) : m_Hook(slot)
    {
        // Appends every call in arrival order, so each QCOMPARE against calls checks the order as
        // well as the values.
        m_Hook.SetCallback([this](int key, bool down, bool repeat) { calls.append(KeyCall(key, down, repeat)); });
        // Set before Install so the slot starts with this wait; only the X11 cases pass a nonzero
        // one (10 ms).
        m_Hook.SetReleaseWait(releaseWaitMs);
        m_Hook.Install();
    }
    ~HookRecorder()
    {
        // QCOMPARE and QVERIFY leave a failing test by returning, which still runs this
        // destructor, so a failed case also removes its slot.
        m_Hook.Uninstall();
        m_Hook.SetReleaseWait(0);
    }

    KeyboardHook& Hook() { return m_Hook; }
    // Each entry is (key, down, repeat) exactly as the callback received it.
    QList<KeyCall> calls;

private:
    // Declared after calls, so calls already exists when the constructor installs the appending
    // callback and is destroyed only after the hook.
    KeyboardHook m_Hook;
};

void SendKey(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false, quint32 nativeVirtualKey = 0, ulong timestamp = 0)
{
    // Only A to Z carry text, in lower case (Key_B gives "b"), so the line edit types letters
    // while Shift and other keys type nothing.
    const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key).toLower()) : QString();
    // nativeVirtualKey carries the key symbol that tells the sides apart, e.g. 0xffe2 for Shift
    // gives 0xA1 in the expected calls; scan code and native modifiers stay 0.
    QKeyEvent event(type, key, modifiers, 0, nativeVirtualKey, 0, text, autoRepeat);
    // The X11 pairing compares these timestamps; the "no timestamps" row sends 0 everywhere.
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

// A key event as X11 delivers it: "+A@5" the press of A at time 5, "-A@5" its
// release, both not marked as auto-repeats.
void SendX11Key(QWindow* window, const QString& event)
{
    // Only one upper-case letter after the sign is read: "+B@50" gives 'B' - 'A' = 1, so Key_A + 1
    // = Key_B.
    const int key = Qt::Key_A + (event.at(1).unicode() - 'A');
    // mid(3) skips sign, letter and '@': "-A@40" gives 40.
    const ulong timestamp = event.mid(3).toULong();
    SendKey(window, event.startsWith('+') ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, false, 0,
            timestamp);
}

} // namespace

// Lets QList<KeyCall> be a QTest data column in x11RepeatPairsDropTheirRelease_data.
Q_DECLARE_METATYPE(QList<KeyCall>)

class TestKeyboardHook : public QObject
{
    Q_OBJECT

private slots:
    void heldKeyRepeatsUntilItsRelease();
    void releaseOfAnyKeyClearsTheRepeat();
    void systemMessagesCountOnlyInTheMacroPageSlot();
    void slotsAreIndependentAndKeepTheirCallback();
    void uninstalledSlotReceivesNothing();
    void virtualKeysOfQtKeys_data();
    void virtualKeysOfQtKeys();
    void altCombinationsAreSystemMessages();
    void windowKeyEventsReachTheHookOnceAndTheWidgetToo();
    void x11RepeatPairsDropTheirRelease_data();
    void x11RepeatPairsDropTheirRelease();
    void aHeldReleaseGoesWithTheHook();
};

void TestKeyboardHook::heldKeyRepeatsUntilItsRelease()
{
    HookRecorder recorder(KeyHookSlot::MacroPage);
    // The first down is a press; further downs of the same key with no release between are
    // reported as repeats until its up.
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'A');
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'A');
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'A');
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyUp, 'A');
    const QList<KeyCall> expected = {KeyCall(65, true, false), KeyCall(65, true, true), KeyCall(65, true, true),
                                     KeyCall(65, false, false)};
    QCOMPARE(recorder.calls, expected);
}

void TestKeyboardHook::releaseOfAnyKeyClearsTheRepeat()
{
    HookRecorder recorder(KeyHookSlot::KeyDialog);
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'A');
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'B');
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyUp, 'A');
    // After A's release, B's next down is reported as a fresh press, not a repeat.
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'B'); // B's auto-repeat
    const QList<KeyCall> expected = {KeyCall(65, true, false), KeyCall(66, true, false), KeyCall(65, false, false),
                                     KeyCall(66, true, false)};
    QCOMPARE(recorder.calls, expected);
}

void TestKeyboardHook::systemMessagesCountOnlyInTheMacroPageSlot()
{
    // Alt+F4: Alt goes down, then F4 comes as system messages.
    for (KeyHookSlot slot : {KeyHookSlot::MacroPage, KeyHookSlot::ComboDialog}) {
        HookRecorder recorder(slot);
        KeyboardHook::HookProc(slot, KeyMessage::KeyDown, 'Q');
        KeyboardHook::HookProc(slot, KeyMessage::KeyUp, 'Q');
        KeyboardHook::HookProc(slot, KeyMessage::SysKeyDown, 115);
        KeyboardHook::HookProc(slot, KeyMessage::SysKeyUp, 115);
        // From the third call on, the key goes down in MacroPage only; in ComboDialog its down
        // flag stays false, and in both slots SysKeyUp arrives with repeat set.
        const bool macroPage = slot == KeyHookSlot::MacroPage;
        // The dialogs' slots keep the down flag of the event before (Q's release).
        QCOMPARE(recorder.calls.mid(2),
                 QList<KeyCall>({KeyCall(115, macroPage, false), KeyCall(115, false, true)}));
    }
}

void TestKeyboardHook::slotsAreIndependentAndKeepTheirCallback()
{
    HookRecorder page(KeyHookSlot::MacroPage);
    // A second slot that is never installed by a recorder; its callback is set before any Install.
    KeyboardHook dialog(KeyHookSlot::KeyDialog);
    QList<int> dialogKeys;
    dialog.SetCallback([&](int key, bool, bool) { dialogKeys << key; });
    QVERIFY(!dialog.IsInstalled());

    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'C');
    // An uninstalled slot calls nothing even though its callback is set.
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'C');
    QVERIFY(dialogKeys.isEmpty());

    dialog.Install();
    dialog.Uninstall();
    // Removing one slot leaves the other installed.
    QVERIFY(page.Hook().IsInstalled());
    dialog.Install(); // the callback outlived the removal
    KeyboardHook::HookProc(KeyHookSlot::KeyDialog, KeyMessage::KeyDown, 'C');
    dialog.Uninstall();
    QCOMPARE(dialogKeys, QList<int>({'C'}));

    // The page's key state was not touched by the dialog's events: C repeats.
    KeyboardHook::HookProc(KeyHookSlot::MacroPage, KeyMessage::KeyDown, 'C');
    // 'C' is 0x43; the page's second C is a repeat, since the page slot never saw a release.
    QCOMPARE(page.calls, QList<KeyCall>({KeyCall('C', true, false), KeyCall('C', true, true)}));
}

void TestKeyboardHook::uninstalledSlotReceivesNothing()
{
    HookRecorder recorder(KeyHookSlot::ComboDialog);
    recorder.Hook().Uninstall();
    // A second Uninstall on a removed slot must pass and leave it uninstalled; the recorder's
    // destructor uninstalls yet again.
    recorder.Hook().Uninstall();
    QVERIFY(!recorder.Hook().IsInstalled());
    KeyboardHook::HookProc(KeyHookSlot::ComboDialog, KeyMessage::KeyDown, 'A');
    QVERIFY(recorder.calls.isEmpty());
}

void TestKeyboardHook::virtualKeysOfQtKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("keySymbol");
    QTest::addColumn<int>("virtualKey");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // keySymbol goes in as nativeVirtualKey and is nonzero only where it picks a side; virtualKey
    // 0 means the key has no code.
    QTest::newRow("A") << int(Qt::Key_A) << none << 0u << 0x41;
    QTest::newRow("shifted Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 0u << 0x5A;
    QTest::newRow("7") << int(Qt::Key_7) << none << 0u << 0x37;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << 0u << 0x67;
    QTest::newRow("shifted 1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 0u << 0x31;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << 0u << 0x6D;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << 0u << 0xBD;
    QTest::newRow("underscore") << int(Qt::Key_Underscore) << int(Qt::ShiftModifier) << 0u << 0xBD;
    QTest::newRow("grave") << int(Qt::Key_QuoteLeft) << none << 0u << 0xC0;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 0u << 0x7B;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << none << 0u << 0x25;
    QTest::newRow("print") << int(Qt::Key_Print) << none << 0u << 0x2C;
    QTest::newRow("left shift") << int(Qt::Key_Shift) << none << 0xffe1u << 0xA0;
    QTest::newRow("right shift") << int(Qt::Key_Shift) << none << 0xffe2u << 0xA1;
    // Without a key symbol Control gives 0xA2; with 0xffe4 it gives 0xA3.
    QTest::newRow("control, side unknown") << int(Qt::Key_Control) << none << 0u << 0xA2;
    QTest::newRow("right control") << int(Qt::Key_Control) << none << 0xffe4u << 0xA3;
    QTest::newRow("AltGr") << int(Qt::Key_AltGr) << none << 0u << 0xA5;
    QTest::newRow("left Windows key") << int(Qt::Key_Meta) << none << 0xffebu << 0x5B;
    QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << none << 0u << 0xAF;
    QTest::newRow("no code") << int(Qt::Key_Launch0) << none << 0u << 0;
}

void TestKeyboardHook::virtualKeysOfQtKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, keySymbol);
    QFETCH(int, virtualKey);
    // Modifiers pick the code: Key_7 gives 0x37 plain but 0x67 with KeypadModifier, and Key_Minus
    // gives 0xBD or 0x6D.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), 0, keySymbol, 0);
    QCOMPARE(VirtualKeyOf(event), virtualKey);
}

void TestKeyboardHook::altCombinationsAreSystemMessages()
{
    const auto message = [](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        return KeyMessageOf(QKeyEvent(type, key, modifiers));
    };
    QCOMPARE(message(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier), KeyMessage::SysKeyDown);
    QCOMPARE(message(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier), KeyMessage::SysKeyDown);
    QCOMPARE(message(QEvent::KeyRelease, Qt::Key_F4, Qt::AltModifier), KeyMessage::SysKeyUp);
    // Releasing Alt itself is a plain KeyUp although AltModifier is set; F10 alone is a system
    // press, and Ctrl+Alt+Delete a plain one.
    QCOMPARE(message(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier), KeyMessage::KeyUp);
    QCOMPARE(message(QEvent::KeyPress, Qt::Key_Delete, Qt::AltModifier | Qt::ControlModifier), KeyMessage::KeyDown);
    QCOMPARE(message(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier), KeyMessage::SysKeyDown);
    QCOMPARE(message(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier), KeyMessage::KeyDown);
}

void TestKeyboardHook::windowKeyEventsReachTheHookOnceAndTheWidgetToo()
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    // The window must be active and the edit focused, or the final text check would see nothing
    // typed.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QWindow* window = edit.windowHandle();

    HookRecorder recorder(KeyHookSlot::MacroPage);
    SendKey(window, QEvent::KeyPress, Qt::Key_B);
    SendKey(window, QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, true);
    // A release marked as auto-repeat adds no call: expected holds only B's last release.
    SendKey(window, QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, true); // X11 pairs each repeat with a release
    SendKey(window, QEvent::KeyRelease, Qt::Key_B);
    // Key symbol 0xffe2 makes this Shift report 0xA1.
    SendKey(window, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, false, 0xffe2);
    const QList<KeyCall> expected = {KeyCall(0x42, true, false), KeyCall(0x42, true, true), KeyCall(0x42, false, false),
                                     KeyCall(0xA1, true, false)};
    QCOMPARE(recorder.calls, expected);

    // Events sent to a widget directly do not come from the window system.
    QTest::keyClick(&edit, Qt::Key_C);
    // The count is unchanged, so keyClick on the widget reached no slot.
    QCOMPARE(recorder.calls.size(), expected.size());
    recorder.Hook().Uninstall();

    // The hook swallowed nothing: the line edit typed every press.
    QCOMPARE(edit.text(), QString("bbc"));
}

void TestKeyboardHook::x11RepeatPairsDropTheirRelease_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<KeyCall>>("calls");
    const KeyCall pressA(0x41, true, false), repeatA(0x41, true, true), releaseA(0x41, false, false);
    const KeyCall pressB(0x42, true, false), releaseB(0x42, false, false);
    // Releases and presses sharing 40 and 80 merge into repeats; the release at 95 has no partner
    // and is reported only after the 10 ms wait.
    QTest::newRow("held key") << QStringList{"+A@5", "-A@40", "+A@40", "-A@80", "+A@80", "-A@95"}
                              << QList<KeyCall>{pressA, repeatA, repeatA, releaseA};
    // Release at 9 and press at 30 differ, so both stay as a release and a fresh press.
    QTest::newRow("typed twice") << QStringList{"+A@5", "-A@9", "+A@30", "-A@41"}
                                 << QList<KeyCall>{pressA, releaseA, pressA, releaseA};
    // A release followed by another key's press at the same time is no pair: B is a press of its
    // own.
    QTest::newRow("another key at the same time") << QStringList{"+A@5", "-A@9", "+B@9", "-B@20"}
                                                  << QList<KeyCall>{pressA, releaseA, pressB, releaseB};
    // With every timestamp 0 nothing is paired, and all four events come through.
    QTest::newRow("no timestamps") << QStringList{"+A@0", "-A@0", "+A@0", "-A@0"}
                                   << QList<KeyCall>{pressA, releaseA, pressA, releaseA};
}

// Under X11 a held key comes as release/press pairs of one timestamp, most of
// them not marked as auto-repeats; the hook reports them as Windows does.
void TestKeyboardHook::x11RepeatPairsDropTheirRelease()
{
    QFETCH(QStringList, events);
    QFETCH(QList<KeyCall>, calls);
    QWindow window;
    // The 10 ms wait lets a held release meet the press of its pair.
    HookRecorder recorder(KeyHookSlot::MacroPage, 10);
    for (const QString& event : events)
        SendX11Key(&window, event);
    // The last release waits for a press that does not come.
    QTRY_COMPARE_EVENT(recorder.calls, calls);
}

void TestKeyboardHook::aHeldReleaseGoesWithTheHook()
{
    QWindow window;
    HookRecorder recorder(KeyHookSlot::KeyDialog, 10);
    SendX11Key(&window, "+A@5");
    SendX11Key(&window, "-A@9");
    // A's release at 9 is still held here; the expected list shows it is never reported, neither
    // on removal nor before B.
    recorder.Hook().Uninstall();
    recorder.Hook().SetReleaseWait(0);
    recorder.Hook().Install();
    // A release still held would be reported before the next key.
    SendX11Key(&window, "+B@50");
    QCOMPARE(recorder.calls, QList<KeyCall>({KeyCall(0x41, true, false), KeyCall(0x42, true, false)}));
}

// QTEST_MAIN makes the application object the QLineEdit test needs.
QTEST_MAIN(TestKeyboardHook)
#include "tst_keyboardhook.moc"
