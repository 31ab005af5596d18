/*
 * Checks the threading rules of the simulated device library. Report callbacks must run off the
 * test thread, and requests made inside a callback must be answered after it returns. Blocking
 * queued emits from the report thread must keep flowing while the GUI thread calls the library,
 * and UsbServer_Exit must return while a callback waits on the GUI thread. Hot-plug callbacks
 * registered with StartUsbChanged are checked too: called during registration, then once per burst
 * of bus changes, on the GUI thread, never nested, replaceable from inside and silent after
 * StopUsbChanged. The free functions below serve as callbacks and leave what they saw in globals,
 * which init resets before each slot.
 */
#include "ReportRecorder.h"
#include "common/EventWaits.h"
#include "common/SimDeviceFixture.h"

#include <QDeadlineTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

// Stands for a page on the GUI thread that the device side reaches through
// blocking queued connections, as the program's hub does.
class GuiReceiver : public QObject {
    Q_OBJECT
public:
    // Kept in arrival order, so the burst test can show that no emit was lost or reordered.
    QList<int> values;
public slots:
    // Runs on the receiver's thread; under a BlockingQueuedConnection the emitting thread stays
    // blocked until this returns.
    void OnValue(int value) { values << value; }
};

// Its signal is emitted from the thread running the report callback, while the object itself lives
// on the test thread, so each emit waits for that thread to serve the slot.
class DeviceSideEmitter : public QObject {
    Q_OBJECT
signals:
    void Value(int value);
};

namespace {

// Set by each test before the server starts, because the plain callback function has no other way
// to reach the object.
DeviceSideEmitter* g_emitter = nullptr;
// Raised just before the blocking emit, so the exit test can tell that a callback is about to wait
// on the GUI thread.
std::atomic<bool> g_emitting{false};
// Atomic because the report thread writes these while the test thread reads them.
std::atomic<int> g_callbackDepth{0};
std::atomic<bool> g_reentered{false};

// Ignores every report whose second header byte is not 77, the value the tests inject, and passes
// the first payload byte on.
void EmittingCallback(unsigned char* header, int, unsigned char* payload, int)
{
    if (header[1] != 77)
        return;
    g_emitting = true;
    emit g_emitter->Value(payload[0]);
}

// Answers the full read as the program does: asks for more from inside.
void FullReadCallback(unsigned char* header, int headerLength, unsigned char* payload, int length)
{
    // A depth above one means the library delivered an answer into this callback before the
    // earlier call returned.
    if (++g_callbackDepth > 1)
        g_reentered = true;
    ReportRecorder::Callback(header, headerLength, payload, length);
    // The 50 ms sleep keeps the callback open long enough that any answer delivered during it
    // would show up as g_reentered.
    if (header[1] == 8 && length == HIDUSB_FLASH_IMAGE_SIZE) {
        UsbServer_ReadDPILed();
        UsbServer_ReadBatteryLevel();
        UsbServer_ReadVersion();
        UsbServer_ReadConfig();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    --g_callbackDepth;
}

// Plain variables, since the hot-plug tests expect every call on the test thread and check this
// with g_hotPlugOffGuiThread.
int g_hotPlugCalls = 0;
int g_hotPlugDepth = 0;
bool g_hotPlugReentered = false;
bool g_hotPlugOffGuiThread = false;
bool g_runModalLoop = false;

void CountingHotPlug()
{
    ++g_hotPlugCalls;
    g_hotPlugReentered |= ++g_hotPlugDepth > 1;
    g_hotPlugOffGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
    // On the second call only, unplug rx4k and spin a nested loop for 300 ms; the change made
    // meanwhile must give one more call after this returns, not a nested one.
    if (g_runModalLoop && g_hotPlugCalls == 2) {
        // A dialog opened from the callback: the bus changes while it runs.
        SimCtl_Plug("rx4k", 0);
        QEventLoop modal;
        QTimer::singleShot(300, &modal, &QEventLoop::quit);
        modal.exec();
    }
    --g_hotPlugDepth;
}

int g_innerCalls = 0;
int g_outerCalls = 0;

void InnerHotPlug()
{
    ++g_innerCalls;
}

void OuterHotPlug()
{
    ++g_outerCalls;
    // Replaces itself from inside; registration calls InnerHotPlug at once, and later bus changes
    // must reach only it.
    StartUsbChanged(InnerHotPlug, 600);
}

// Polls every 10 ms without serving events, for at most EventWaitLimitMs, and returns the flag as
// it finally stands.
bool WaitWithoutEvents(const std::atomic<bool>& flag)
{
    const QDeadlineTimer hang(EventWaitLimitMs);
    while (!flag && !hang.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return flag;
}

}

class SimThreadsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ReportRecorder::Clear();
        g_hotPlugCalls = g_hotPlugDepth = g_innerCalls = g_outerCalls = 0;
        g_hotPlugReentered = g_hotPlugOffGuiThread = g_runModalLoop = false;
    }

    // The four reads made inside the callback must be answered after the full read, in the order
    // they were asked, never nested, and all on a thread other than the test's.
    void requestsFromInsideACallbackAreAnsweredAfterItInOrder()
    {
        SimDeviceFixture sim;
        g_reentered = false;
        UsbServerC_Start(SimCtl_PathOf("rx4k"), SimCtl_PathOf("rx4k"), FullReadCallback);
        UsbServer_ReadAllFlashData();

        QTRY_COMPARE_EVENT(ReportRecorder::Count(), 5);
        QCOMPARE(ReportRecorder::Classes(), QList<int>({8, 8, 4, 18, 14}));
        QCOMPARE(ReportRecorder::Reports().at(1).sub, 0x4C);
        QVERIFY(!g_reentered);
        for (const RecordedReport& report : ReportRecorder::Reports())
            QVERIFY(report.thread != QThread::currentThread());
    }

    void blockingQueuedBurstWhileTheGuiThreadCallsTheLibrary()
    {
        SimDeviceFixture sim;
        GuiReceiver receiver;
        DeviceSideEmitter emitter;
        g_emitter = &emitter;
        connect(&emitter, &DeviceSideEmitter::Value, &receiver, &GuiReceiver::OnValue, Qt::BlockingQueuedConnection);
        UsbServerC_Start(SimCtl_PathOf("mouseB"), SimCtl_PathOf("mouseB"), EmittingCallback);
        const QByteArray record = SimDeviceFixture::Record("mouseB");
        // All 100 reports, carrying 0 to 99, are queued before the GUI thread starts serving any
        // call.
        for (unsigned char i = 0; i < 100; ++i)
            SimCtl_Inject(77, 0, 0, &i, 1);

        // Each round calls the library, then serves the queued calls for a
        // moment: a round that only spun would keep the library's lock from
        // the report thread on a loaded machine.
        const QDeadlineTimer hang(EventWaitLimitMs);
        while (receiver.values.size() < 100 && !hang.hasExpired()) {
            int count = 5;
            ProtocolDataUpdate(reinterpret_cast<const FlashDataMap*>(record.constData()));
            UsbFinderC_FindHidDevicesByDeviceId("2F1E", "5002", 1, 5, &count);
            UsbFinderC_GetDeviceOnLine(SimCtl_PathOf("mouseB"));
            QTest::qWait(1);
        }

        QList<int> expected;
        for (int i = 0; i < 100; ++i)
            expected << i;
        QCOMPARE(receiver.values, expected);
    }

    void exitReturnsWhileACallbackWaitsForTheGuiThread()
    {
        SimDeviceFixture sim;
        GuiReceiver receiver;
        DeviceSideEmitter emitter;
        g_emitter = &emitter;
        g_emitting = false;
        connect(&emitter, &DeviceSideEmitter::Value, &receiver, &GuiReceiver::OnValue, Qt::BlockingQueuedConnection);
        UsbServerC_Start(SimCtl_PathOf("mouseB"), SimCtl_PathOf("mouseB"), EmittingCallback);
        const unsigned char first = 1;
        SimCtl_Inject(77, 0, 0, &first, 1);
        // Processing events here would let the blocked emit finish before UsbServer_Exit runs, so
        // the wait must not serve them.
        QVERIFY(WaitWithoutEvents(g_emitting));

        // Must return even though the callback is still parked in its emit; the report injected
        // afterwards must never reach the receiver.
        UsbServer_Exit();
        const unsigned char second = 2;
        SimCtl_Inject(77, 0, 0, &second, 1);

        QTRY_COMPARE_EVENT(SimCtl_Pending(), 0);
        QCOMPARE(receiver.values, QList<int>({1}));
    }

    // Registration calls the callback once itself; the three changes made back to back must add
    // only one more call.
    void hotPlugIsCalledInsideRegistrationThenOncePerBurst()
    {
        SimDeviceFixture sim;
        StartUsbChanged(CountingHotPlug, 600);
        QCOMPARE(g_hotPlugCalls, 1);

        SimCtl_Plug("rx4k", 0);
        SimCtl_Plug("rx4k", 1);
        SimCtl_SetCable("mouseA", 1);
        QTRY_COMPARE_EVENT(SimCtl_Pending(), 0);

        QCOMPARE(g_hotPlugCalls, 2);
        QVERIFY(!g_hotPlugOffGuiThread);
    }

    void hotPlugWaitsForAModalLoopInsideTheCallback()
    {
        SimDeviceFixture sim;
        g_runModalLoop = true;
        StartUsbChanged(CountingHotPlug, 600);
        SimCtl_SetCable("mouseA", 1);

        // Three calls are expected: registration, the cable change, and the unplug made inside the
        // modal loop, delivered after that loop ends.
        QTRY_COMPARE_EVENT(g_hotPlugCalls, 3);
        QTRY_COMPARE_EVENT(SimCtl_Pending(), 0);
        QCOMPARE(g_hotPlugCalls, 3);
        QVERIFY(!g_hotPlugReentered);
    }

    void registeringFromInsideACallbackReplacesIt()
    {
        SimDeviceFixture sim;
        StartUsbChanged(OuterHotPlug, 600);
        QCOMPARE(g_outerCalls, 1);
        QCOMPARE(g_innerCalls, 1);

        SimCtl_Plug("rx4k", 0);
        QTRY_COMPARE_EVENT(g_innerCalls, 2);
        QTRY_COMPARE_EVENT(SimCtl_Pending(), 0);
        QCOMPARE(g_outerCalls, 1);
    }

    void stoppedHotPlugIsNotCalled()
    {
        SimDeviceFixture sim;
        StartUsbChanged(CountingHotPlug, 600);
        SimCtl_Plug("rx4k", 0);
        // The unplug came before the stop, yet no call may follow it; the 200 ms wait gives such a
        // call time to arrive.
        StopUsbChanged();
        QTest::qWait(200);
        QCOMPARE(g_hotPlugCalls, 1);
    }
};

QTEST_GUILESS_MAIN(SimThreadsTest)
#include "tst_simthreads.moc"
