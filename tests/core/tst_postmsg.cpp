/*
 * Checks the message hub that the program's threads emit through: one shared instance whose own
 * methods are all signals matching a fixed list of declarations in order, and whose record, device
 * and pointer signals deliver their values whole. Receiver stores the last value each slot got and
 * counts calls. The blocking test emits from a spawned thread and reads the count right after the
 * emit returns. The queued test emits on the GUI thread and waits for the event loop to deliver
 * all three values.
 */
#include "common/EventWaits.h"
#include "core/PostMsg.h"
#include "device/DeviceState.h"

#include <QMetaMethod>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// The exact declarations in declaration order. The test compares the whole list, so adding,
// removing, reordering or renaming a signal or one of its parameters means editing this list.
// SigContinue has no parameter name, so its entry carries the type alone.
const QStringList expectedSignals = {
    "SigChangeMainDialog(int index)",
    "SigChangeSize(int index)",
    "SigUpDataConfigUI(int ToTalItem, int SelectIndex, bool ItemEnable)",
    "SigUpDataLightUIButton(FlashDataMap DataMap)",
    "SigUpDataLightLight(FlashDataMap DataMap)",
    "SigUpDataLightSensor(FlashDataMap DataMap)",
    "SigUpDataLightUIA(FlashDataMap DataMap)",
    "SigUpDataSensorUIB(FlashDataMap DataMap)",
    "SigUpDataButtonUIC(FlashDataMap DataMap)",
    "SigButtonToMacro(FlashDataMap DataMap, int KeyNumer)",
    "SigSelectMouseInfo(DeviceAllInfo SelectInfo)",
    "SigMouseOffLineo(int index)",
    "SigDeviceBeingRead()",
    "SigMainPageChange()",
    "SigSecondPageChange()",
    "SigUpPageLight()",
    "SigAddMacroButton()",
    "SigDeleteMacroButton(QString MacroName)",
    "SigMacroDownLoadData(QString MacroName, int index)",
    "SigMacroSaving(QString MacroName, bool* noted)",
    "SigUpDataMacro(QString MacroName, int index)",
    "SigUpDataParam(int index)",
    "SigUpDataReportRate(int index)",
    "SigUpDataDPI(int index)",
    "SigUpDataDPILed(FlashDataMap DataMap)",
    "SigTimerStop()",
    "SigButtonEnable(int index)",
    "SigLabelText(int index, QString Text)",
    "SigLabelTextB(QString TextA, QString Text)",
    "SigCloseUpdate()",
    "SigProgress(int index, int value)",
    "SigBattery(bool IsCharg, int Number, bool IsText)",
    "SigAutoRepair(int index)",
    "SigAutoRepairProgress(int index)",
    "SigChangeLanguage(int index)",
    "SigLanguageSameA(int index)",
    "SigLanguageSameB(int index)",
    "SigCloseOffOnline()",
    "SigSetMacroPage()",
    "SigStartRecord(int index)",
    "SigUpDateButton(bool IsHide)",
    "SigMacroRenaming(QString Rename, QString Name, bool* noted)",
    "SigMacroRename(QString Rename, QString Name)",
    "SigSetver(int index)",
    "SigCloseProgress()",
    "SigRGBValue(DongleRGB* Rgb)",
    "SigLongRangeMode(bool Select)",
    "SigForm()",
    "SigFormB()",
    "SigEnterKey()",
    "SigFormReset()",
    "SigHideModel(int index)",
    "SigContinue(int)",
    "SigMouseIndex(int index)",
    "SigUpdateStart()",
    "SigCheckUpdate()",
    "SigRepairCheckUpdate()",
    "SigSetNewVer()",
    "SigLightToFrom(int index)",
    "SigButtonCheck()",
    "SigAllLanguage(int Index)",
};

// Rebuilds a signal's declaration from its meta data, as in "SigProgress(int index, int value)",
// so it can be compared with the list as text.
QString Declaration(const QMetaMethod& method)
{
    QStringList parameters;
    for (int i = 0; i < method.parameterCount(); ++i) {
        // parameterNames and parameterTypes are parallel lists indexed alike. An unnamed parameter
        // gives an empty name and adds no space, which yields "SigContinue(int)".
        const QByteArray name = method.parameterNames().at(i);
        parameters << QString(method.parameterTypes().at(i)) + (name.isEmpty() ? "" : " " + name);
    }
    return method.name() + "(" + parameters.join(", ") + ")";
}

// Every byte different from its neighbours, the reserved ones included.
FlashDataMap PatternRecord()
{
    // Each byte i gets i * 7 + 3, wrapping at 256: bytes 0, 1 and 2 get 3, 10 and 17, byte 36 gets
    // 255 and byte 37 gets 6. Neighbours always differ by 7, so a copy that drops or shifts a byte
    // fails the comparison.
    FlashDataMap record{};
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(record); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    // The reserved fields then get their own marked values, which the blocking test reads back one
    // by one, so a copy that skips reserved bytes fails on a named field.
    record.Reserved3 = 0xA3;
    record.Reserved4 = 0xA4;
    record.Reserved122[0] = 0xB1;
    record.Reserved122[1] = 0xB2;
    return record;
}

}  // namespace

// Each slot keeps only the last value it got and counts the call.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Atomic because the emitting thread reads it while the slots run on the GUI thread.
    std::atomic<int> calls{0};
    FlashDataMap record{};
    DeviceAllInfo device;
    // Only the address is kept; the queued test compares it with the sender's local object.
    DongleRGB* rgb = nullptr;

public slots:
    void SlotRecord(FlashDataMap DataMap) { record = DataMap; ++calls; }
    void SlotDevice(DeviceAllInfo SelectInfo) { device = SelectInfo; ++calls; }
    void SlotRgb(DongleRGB* Rgb) { rgb = Rgb; ++calls; }
};

class TestPostMsg : public QObject
{
    Q_OBJECT

private slots:
    void hubIsOneObjectWithTheSignalsInOrder()
    {
        // GetInstance gives a pointer that is not null and the same pointer on every call.
        QVERIFY(PostMsg::GetInstance() != nullptr);
        QCOMPARE(PostMsg::GetInstance(), PostMsg::GetInstance());

        const QMetaObject& meta = PostMsg::staticMetaObject;
        QStringList actual;
        // methodOffset skips the methods inherited from QObject. Any slot or invokable added to
        // the hub itself fails the signal check.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            QCOMPARE(meta.method(i).methodType(), QMetaMethod::Signal);
            actual << Declaration(meta.method(i));
        }
        // The count fails with a plainer message than the list comparison when a signal is added
        // or dropped.
        QCOMPARE(actual.size(), 61);
        QCOMPARE(actual, expectedSignals);
    }

    // The device thread and the report callback emit from their own threads
    // and go on only after the page's slot has run.
    void recordCrossesThreadsWholeOverABlockingConnection()
    {
        Receiver receiver;
        QVERIFY(connect(PostMsg::GetInstance(), SIGNAL(SigUpDataLightSensor(FlashDataMap)),
                        &receiver, SLOT(SlotRecord(FlashDataMap)), Qt::BlockingQueuedConnection));
        const FlashDataMap sent = PatternRecord();
        int callsSeenByEmitter = -1;
        // BlockingQueuedConnection makes the emit return only after the slot has run on the GUI
        // thread, so the count read just after it is 1. Over a plain queued connection it would
        // read 0.
        QScopedPointer<QThread> emitter(QThread::create([&] {
            PostMsg::GetInstance()->EmitUpDataLightSensor(sent);
            callsSeenByEmitter = receiver.calls;
        }));
        emitter->start();
        // The wait turns this thread's event loop, which runs the blocked emit's slot. Joining the
        // emitter with QThread::wait would deadlock, because the slot could never run.
        QTRY_VERIFY_EVENT(emitter->isFinished());
        QCOMPARE(callsSeenByEmitter, 1);
        // The whole record is compared first; the reserved fields follow by name.
        QVERIFY(receiver.record == sent);
        QCOMPARE(int(receiver.record.Reserved3), 0xA3);
        QCOMPARE(int(receiver.record.Reserved4), 0xA4);
        QCOMPARE(int(receiver.record.Reserved122[0]), 0xB1);
        QCOMPARE(int(receiver.record.Reserved122[1]), 0xB2);
    }

    // Registered types reach a receiver over an ordinary queued connection
    // too, instead of being dropped.
    void queuedConnectionsDeliverEveryRecordType()
    {
        Receiver receiver;
        PostMsg* hub = PostMsg::GetInstance();
        // Queued connections between objects of one thread still post events, so nothing reaches
        // the receiver until the event loop turns.
        QVERIFY(connect(hub, SIGNAL(SigUpDataButtonUIC(FlashDataMap)), &receiver, SLOT(SlotRecord(FlashDataMap)), Qt::QueuedConnection));
        QVERIFY(connect(hub, SIGNAL(SigSelectMouseInfo(DeviceAllInfo)), &receiver, SLOT(SlotDevice(DeviceAllInfo)), Qt::QueuedConnection));
        QVERIFY(connect(hub, SIGNAL(SigRGBValue(DongleRGB*)), &receiver, SLOT(SlotRgb(DongleRGB*)), Qt::QueuedConnection));

        DeviceAllInfo device;
        device.Path = "/dev/hidraw7";
        device.Identity = 0x050A;
        device.ReceiverId = QByteArray("\x01\x02\x03", 3);
        const FlashDataMap sent = PatternRecord();
        DongleRGB led{};
        hub->EmitUpDataButtonUIC(sent);
        hub->EmitSelectMouseInfo(device);
        hub->EmitRGBValue(&led);
        // No event has been handled since the three emits, so no slot has run yet.
        QCOMPARE(int(receiver.calls), 0);

        // All three deliveries arrive once the event loop runs.
        QTRY_COMPARE_EVENT(int(receiver.calls), 3);
        QVERIFY(receiver.record == sent);
        QCOMPARE(receiver.device.Path, device.Path);
        QCOMPARE(int(receiver.device.Identity), 0x050A);
        QCOMPARE(receiver.device.ReceiverId, device.ReceiverId);
        // The pointer arrives unchanged. It stays valid because the LED object outlives the wait.
        QCOMPARE(receiver.rgb, &led);
    }
};

QTEST_GUILESS_MAIN(TestPostMsg)
#include "tst_postmsg.moc"
