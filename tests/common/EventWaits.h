#pragma once

// Waits for what the program's other threads and timers do: a report of the
// simulated devices, a hot-plug call, a pass of the device thread. Such a
// wait ends with its event; its limit only turns a hang into a failure and
// lies far beyond what a loaded machine or the sanitizer build needs, so that
// the event, not the time, decides.

#include "device/Worker.h"
#include "platform/simdevice/SimCtl.h"

#include <QTest>

constexpr int EventWaitLimitMs = 60000;

// QTRY_VERIFY and QTRY_COMPARE for such an event, with that limit.
#define QTRY_VERIFY_EVENT(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, EventWaitLimitMs)
#define QTRY_COMPARE_EVENT(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, EventWaitLimitMs)

// The program has been told all that the simulated devices did (reports,
// upgrade reports, hot-plug changes) and the device thread's pass has ended.
// Needs no device time: under the manual clock the devices then stand still
// until the test moves them on.
inline bool ProgramCaughtUpWithDevices()
{
    return SimCtl_Undelivered() == 0 && !(g_WorkerThread && g_WorkerThread->isRunning());
}

// Handles events until the program has caught up; false only on a hang.
inline bool CatchUpWithDevices()
{
    return QTest::qWaitFor(ProgramCaughtUpWithDevices, EventWaitLimitMs);
}

// The program has caught up and no device event waits to happen: a device
// opened has been read and the reports that follow its read have come, so a
// test that goes on from there (a second pass, a cable plugged or pulled)
// starts from a known state.
inline bool DevicesSettled()
{
    return ProgramCaughtUpWithDevices() && SimCtl_Pending() == 0;
}

// Handles events until the devices have settled; false only on a hang.
inline bool WaitUntilDevicesSettle()
{
    return QTest::qWaitFor(DevicesSettled, EventWaitLimitMs);
}
