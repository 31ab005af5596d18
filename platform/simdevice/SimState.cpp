/*
 * These are the helpers of the simulator's shared state. They cover a clock (manual, or real time
 * plus an offset, with delays scaled by timeScale), a time-ordered event queue, a bounded journal
 * and deferred debug lines. They also cover the report and upgrade-report queues that other
 * threads wait on through condition variables. SimLock frames every use: taking it starts the
 * library and locks the mutex, and releasing it compares the bus and links with the last look,
 * then prints the gathered lines after unlocking. Reports carry the binding's generation, so those
 * of an earlier binding can be dropped.
 */
#include "platform/simdevice/SimState.h"

#include "platform/simdevice/HotPlugRelay.h"
#include "platform/simdevice/Persistence.h"

#include <QDebug>

#include <algorithm>
#include <chrono>

namespace simdevice {
namespace {

constexpr size_t kJournalLimit = 5000;
constexpr int kHeaderLength = 8;
constexpr int kPayloadPadding = 16;
constexpr int kReconnectDelayMs = 300;
constexpr int kReconnectClass = 9;
constexpr int kStatusClass = 10;
constexpr int kStateFlushDelayMs = 300;

// Each bus endpoint becomes its path, "#" and its identity (the mouse's own, or the receiver's
// remembered one), followed by each bare boot-list path, so a change of order, identity or boot
// list makes the vector differ.
std::vector<std::string> BusSignature(SimModel& model)
{
    std::vector<std::string> signature;
    for (const Endpoint& endpoint : model.Bus()) {
        const uint16_t identity = endpoint.mouse ? endpoint.mouse->Identity()
                                                 : endpoint.receiver->rememberedIdentity;
        signature.push_back(endpoint.path + "#" + std::to_string(identity));
    }
    for (const Endpoint& endpoint : model.BootList())
        signature.push_back(endpoint.path);
    return signature;
}

// A cable endpoint restarts its mouse's countdown of identity calls; any other endpoint restarts
// its receiver's.
void RestartIdentityDelay(const Endpoint& endpoint)
{
    if (endpoint.mouse)
        endpoint.mouse->identityCallsLeft = endpoint.mouse->identityDelay;
    else
        endpoint.receiver->identityCallsLeft = endpoint.receiver->identityDelay;
}

// Runs as a timed event, so the receiver is looked up again by id and must still be present,
// linked and bound; the report carries the generation captured when it was scheduled.
void SendReconnectWhenStillLinked(const std::string& receiverId, uint64_t generation)
{
    SimState& s = State();
    Receiver* receiver = s.model.FindReceiver(receiverId);
    if (receiver && s.model.Link(*receiver) && BoundReceiver() == receiver) {
        const uint8_t payload[1] = {1};
        EnqueueReport(generation, kReconnectClass, 0, 0, payload, 1);
    }
}

}

SimLock::SimLock()
{
    // The library is started before its mutex is taken.
    EnsureStarted();
    m_lock = std::unique_lock<std::mutex>(State().mutex);
}

SimLock::~SimLock()
{
    // This runs while still locked, so any lines it logs join pendingLogs before the swap below.
    NoticeChanges();
    std::vector<std::pair<QtMsgType, QString>> logs;
    logs.swap(State().pendingLogs);
    // Unlocking first keeps Qt's message output out of the mutex.
    m_lock.unlock();
    FlushLogs(std::move(logs));
}

int64_t RealNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t Now()
{
    const SimState& s = State();
    return s.manualClock ? s.manualNow : RealNow() + s.clockOffset;
}

int64_t Scaled(int64_t ms)
{
    // Rounds to the nearest millisecond and never goes below zero: 300 ms at scale 0.5 gives
    // 150.5, which becomes 150.
    return std::max<int64_t>(0, int64_t(double(ms) * State().timeScale + 0.5));
}

void Schedule(int64_t delayMs, std::function<void()> run)
{
    SimState& s = State();
    // A negative delay counts as zero; waking the engine lets it notice an event due sooner than
    // the one it waited for.
    s.events.emplace(Now() + std::max<int64_t>(0, delayMs), std::move(run));
    s.engineWake.notify_all();
}

void ScheduleScaled(int64_t ms, std::function<void()> run)
{
    Schedule(Scaled(ms), std::move(run));
}

void Journal(const std::string& line)
{
    SimState& s = State();
    s.journal.push_back(line);
    // Only the newest 5000 lines are kept.
    if (s.journal.size() > kJournalLimit)
        s.journal.pop_front();
    if (s.logCalls)
        Log(QtDebugMsg, QString::fromStdString("HIDUsb: " + line));
}

void Log(QtMsgType type, const QString& text)
{
    // Only queued here; SimLock's release prints it outside the lock.
    State().pendingLogs.emplace_back(type, text);
}

void FlushLogs(std::vector<std::pair<QtMsgType, QString>> logs)
{
    for (const auto& [type, text] : logs) {
        if (type == QtWarningMsg)
            qWarning().noquote() << text;
        else
            qDebug().noquote() << text;
    }
}

void EnqueueRawReport(uint64_t generation, const uint8_t* header, int headerLength,
                      const uint8_t* payload, int length)
{
    SimState& s = State();
    QueuedReport report;
    report.generation = generation;
    if (header && headerLength > 0)
        report.header.assign(header, header + headerLength);
    report.payloadLength = std::max(0, length);
    // The buffer is zero-padded 16 bytes past the payload: a length of 3 gives 19 bytes. A
    // negative length counts as 0.
    report.payload.assign(size_t(report.payloadLength + kPayloadPadding), 0);
    if (payload && report.payloadLength > 0)
        std::copy(payload, payload + report.payloadLength, report.payload.begin());
    s.reports.push_back(std::move(report));
    s.reportWake.notify_all();
}

void EnqueueReport(uint64_t generation, int cls, int sub, int status, const uint8_t* payload, int length)
{
    SimState& s = State();
    // The sequence byte wraps at 256, and the length is split low byte then high byte: a length of
    // 300 gives 0x2C, 0x01.
    const uint8_t header[kHeaderLength] = {0x5A, uint8_t(cls), s.reportSequence++, uint8_t(status),
                                           uint8_t(sub), uint8_t(length), uint8_t(length >> 8), 0};
    EnqueueRawReport(generation, header, kHeaderLength, payload, length);
}

void EnqueueUpgradeReport(UsbUpgradeCallback callback, uint8_t kind, uint8_t value)
{
    if (!callback)
        return;
    SimState& s = State();
    s.upgradeReports.push_back({callback, {7, kind, value}});
    s.upgradeWake.notify_all();
}

void DropQueuedReports()
{
    SimState& s = State();
    // Only reports of the current binding generation stay queued.
    s.reports.erase(std::remove_if(s.reports.begin(), s.reports.end(),
                                   [&](const QueuedReport& r) { return r.generation != s.binding.generation; }),
                    s.reports.end());
}

bool BindingIsPresent()
{
    Endpoint endpoint;
    return State().model.FindEndpoint(State().binding.path, &endpoint);
}

Receiver* BoundReceiver()
{
    Endpoint endpoint;
    if (!State().model.FindEndpoint(State().binding.path, &endpoint))
        return nullptr;
    return endpoint.receiver;
}

Mouse* TargetMouse()
{
    SimState& s = State();
    Endpoint endpoint;
    if (!s.model.FindEndpoint(s.binding.path, &endpoint))
        return nullptr;
    // A busy cable mouse answers for nothing; through a receiver, only its paired mouse answers,
    // and only while linked.
    if (endpoint.mouse)
        return endpoint.mouse->busy ? nullptr : endpoint.mouse;
    return s.model.Link(*endpoint.receiver) ? s.model.PairedMouse(*endpoint.receiver) : nullptr;
}

bool ReportsToBinding(const Mouse& mouse)
{
    return TargetMouse() == &mouse;
}

void ReportFromMouse(const Mouse& mouse, int cls, int sub, const std::vector<uint8_t>& payload)
{
    if (ReportsToBinding(mouse))
        EnqueueReport(State().binding.generation, cls, sub, 0, payload.data(), int(payload.size()));
}

void ReportStatusChange(const Mouse& mouse, int flagBit)
{
    // The flag byte has a single bit set: flagBit 3 gives {0x08, 0}.
    ReportFromMouse(mouse, kStatusClass, 0, {uint8_t(1u << flagBit), 0});
}

void MarkStateDirty()
{
    SimState& s = State();
    if (s.stateFolder.isEmpty())
        return;
    // A device keeps what it took in its flash whatever becomes of the
    // program: the state is on disk before the call that changed it
    // returns, so that a kill right after a write does not take it back.
    // A file that cannot be written now is tried again a moment later.
    if (WriteStateFile())
        return;
    // A failed write is retried 300 ms later on the real clock, and the engine is woken to see the
    // new flush time.
    s.stateDirty = true;
    s.stateFlushAt = RealNow() + kStateFlushDelayMs;
    s.engineWake.notify_all();
}

void PostHotPlugChange()
{
    SimState& s = State();
    if (s.shuttingDown || !s.hotPlugCallback || !s.relay)
        return;
    // hotPlugPosted counts the posts handed to the relay.
    ++s.hotPlugPosted;
    s.relay->PostChange();
}

void NoticeChanges()
{
    SimState& s = State();
    std::vector<std::string> signature = BusSignature(s.model);
    if (signature != s.lastBusSignature) {
        for (const Endpoint& endpoint : s.model.Bus()) {
            // An endpoint counts as new only when no earlier entry starts with its path and "#",
            // so an identity change on the same path does not restart its delay.
            const std::string key = endpoint.path + "#";
            const bool known = std::any_of(s.lastBusSignature.begin(), s.lastBusSignature.end(),
                                           [&](const std::string& line) { return line.rfind(key, 0) == 0; });
            if (!known)
                RestartIdentityDelay(endpoint);
        }
        s.lastBusSignature = std::move(signature);
        PostHotPlugChange();
    }
    for (Receiver& receiver : s.model.receivers) {
        const bool link = s.model.Link(receiver);
        // operator[] inserts false for an id not seen before, so a receiver first seen linked
        // counts as a link that came up.
        bool& last = s.lastLinks[receiver.id];
        if (link) {
            receiver.rememberedFirmware = s.model.PairedMouse(receiver)->firmware;
            if (!last && BoundReceiver() == &receiver) {
                const std::string id = receiver.id;
                const uint64_t generation = s.binding.generation;
                // The id and generation are copied into the event, and the receiver is found again
                // when it runs 300 ms of scaled device time later.
                ScheduleScaled(kReconnectDelayMs, [id, generation] { SendReconnectWhenStillLinked(id, generation); });
            }
        }
        last = link;
    }
}

}
