// Timers on the headless back-end's fake clock, and the tick count and sleep
// of system.h following it.
#include "corvane/platform/system.h"
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

constexpr uint32_t kStart = 1000000;

TEST(Timers, FireOnTheFakeClockAsTheScriptWaits) {
  struct Case {
    uint32_t period;
    const char* script;
    std::vector<uint32_t> firedAt;  // milliseconds after the start
  };
  const Case cases[] = {
      {50, "wait 120", {50, 100}},
      {50, "wait 49", {}},
      {50, "wait 50", {50}},
      {5, "wait 25", {10, 20}},               // below the system's 10 ms minimum
      {30, "wait 20\nwait 20\nwait 25", {30, 60}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> firedAt;
    FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
      if (message == kWmInitDialog) {
        SetTimer(dialog, 1000, c.period);
        return 1;
      }
      if (message == kWmTimer && wparam == 1000) firedAt.push_back(TickCount() - kStart);
      if (message == kWmCommand) {
        KillTimer(dialog, 1000);
        EndDialog(dialog, 0);
      }
      return 0;
    });
    headless::Reset();
    // Enter ends the run before any further timer can be followed.
    headless::SetScript(std::string(c.script) + "\nkey Enter");
    RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, handler);
    EXPECT_EQ(firedAt, c.firedAt) << c.script;
  }
}

TEST(Timers, SleepMovesTheClockWithoutDeliveringAnything) {
  headless::Reset();
  EXPECT_EQ(TickCount(), kStart);
  int ticks = 0;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      SetTimer(dialog, 1, 20);
      SleepMilliseconds(500);
      EXPECT_EQ(TickCount(), kStart + 500);
      KillTimer(dialog, 1);  // overdue, but never delivered
      EndDialog(dialog, 0);
    }
    if (message == kWmTimer) ++ticks;
    return 0;
  });
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, handler);
  EXPECT_EQ(ticks, 0);
}

TEST(Timers, WaitingWithoutAScriptDeliversDueTimersAndKillEndsThem) {
  std::vector<uint32_t> firedAt;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      SetTimer(dialog, 7, 40);
      SetTimer(dialog, 8, 100);
      return 1;
    }
    if (message == kWmTimer) {
      firedAt.push_back(uint32_t(wparam) * 10000 + (headless::Now() - kStart));
      // The first timer stops after its second tick: killed, it stays quiet.
      if (wparam == 7 && headless::Now() - kStart >= 80) KillTimer(dialog, 7);
      if (wparam == 8) {
        KillTimer(dialog, 8);
        EndDialog(dialog, 0);
      }
    }
    return 0;
  });
  headless::Reset();
  headless::SetIdleHandler([] {
    headless::Wait(30);
    return true;
  });
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, handler);
  EXPECT_EQ(firedAt, (std::vector<uint32_t>{70040, 70080, 80100}));
}

TEST(Timers, AnIdleLoopFollowsATimerItHasNoInputFor) {
  // Without script or idle handler, a pending timer is still delivered (the
  // clock moves to it) before the run is cancelled for lack of input.
  int ticks = 0;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) SetTimer(dialog, 1000, 50);
    if (message == kWmTimer) {
      ++ticks;
      KillTimer(dialog, 1000);
    }
    return 0;
  });
  headless::Reset();
  EXPECT_EQ(RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, handler), kIdCancel);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(headless::Now(), kStart + 50);
}

}  // namespace
}  // namespace corvane::platform::test
