// The render driver in preview mode and the undo history, driven through a
// stand-in for the dialog (controls, preview, progress strip).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "corvane/presets/control_table.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/preview_frame.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane {
namespace {

// A clock that always reads `tick`.
std::function<std::uint32_t()> TickAt(std::uint32_t tick) {
  return [tick] { return tick; };
}

constexpr FieldEntry kEntries[] = {{0, 8}, {1, 8}, {kFieldTableEnd, 0}};
constexpr FieldTable kTable{kEntries};

class Controls : public ControlTable {
 public:
  int Count() override { return 2; }
  std::int32_t GetValue(int position) override { return values[position]; }
  void SetValue(int position, std::int32_t value) override { values[position] = value; }
  std::int32_t values[2] = {0, 0};
};

// Main-pass rows that write each pixel's first byte from its place and
// count the pixels written away from the test's thread.
class PlaceRows : public MainPassRows {
 public:
  PlaceRows(const PixelView& view, std::atomic<int>& elsewhere) : view_(view), elsewhere_(elsewhere) {}
  static std::uint8_t ByteAt(int row, int column) { return std::uint8_t(row * 7 + column * 3 + 1); }
  void StartAt(int) override {}
  void Pixels(int row, int first, int end) override {
    for (int column = first; column < end; ++column) view_.DestinationPixel(row, column)[0] = ByteAt(row, column);
    if (std::this_thread::get_id() != testThread) elsewhere_ += end - first;
  }
  static inline std::thread::id testThread = std::this_thread::get_id();

 private:
  PixelView view_;
  std::atomic<int>& elsewhere_;
};

// Records what the driver does with the engine.
class Engine : public EngineHooks {
 public:
  int PrepareEffect(Workbench& wb) override {
    ++prepares;
    preparedWith.push_back(wb.params[0]);
    if (onPrepare) onPrepare();
    if (prepareResults.empty()) return 0;
    const int result = prepareResults.front();
    prepareResults.erase(prepareResults.begin());
    return result;
  }
  void RowHook(Workbench& wb) override {
    ++rows;
    if (onRow) onRow(wb);
  }
  void PixelHook(Workbench& wb) override {
    if (offerRows) wb.view.DestinationPixel(wb.row, wb.column)[0] = PlaceRows::ByteAt(wb.row, wb.column);
  }
  std::unique_ptr<MainPassRows> NewMainPassRows(const Workbench& wb, const PassPositions&) override {
    if (!offerRows) return nullptr;
    return std::make_unique<PlaceRows>(wb.view, pixelsElsewhere);
  }
  void EndEffect(Workbench&) override {
    ++ends;
    if (onEnd) onEnd();
  }

  bool offerRows = false;  // the main pass may run on workers
  std::atomic<int> pixelsElsewhere{0};
  std::vector<int> prepareResults;  // what PrepareEffect answers, in turn; then 0
  int prepares = 0, rows = 0, ends = 0;
  std::vector<int> preparedWith;
  std::function<void()> onPrepare, onEnd;
  std::function<void(Workbench&)> onRow;
};

class Preview : public PreviewLink, public ProgressLink {
 public:
  Preview(int width, int height) : image(3, false, width, height) { image.loaded = true; }
  PreviewImage& Image() override { return image; }
  bool ControlInputPending() override {
    ++abortChecks;
    return onAbortCheck ? onAbortCheck() : false;
  }
  std::uint32_t TickCount() override { return 1000; }
  void DrawNow() override { ++draws; }
  void RequestRepaint() override { ++repaints; }
  void Step(int n) override { steps.push_back(n); }
  void StartEraseTimer() override { ++timers; }

  PreviewImage image;
  std::function<bool()> onAbortCheck;
  int abortChecks = 0, draws = 0, repaints = 0, timers = 0;
  std::vector<int> steps;
};

class RenderTest : public ::testing::Test {
 protected:
  void Attach(int width, int height) {
    preview = std::make_unique<Preview>(width, height);
    context.preview = preview.get();
    context.progress = preview.get();
    context.controls = &controls;
    workbench.reducedWidth = width;
    workbench.reducedHeight = height;
  }
  // Field n of the current record.
  std::uint32_t SlotValueOfRecord(int field) {
    int cursor = kRecordStreamStartBit + 8 * field;
    return ReadBits(context.record, cursor, 8);
  }
  // Field n of the record stored in a history slot.
  std::uint32_t SlotValue(int slot, int field) {
    int cursor = kRecordStreamStartBit + 8 * field;
    return ReadBits(workbench.history.Slot(slot), cursor, 8);
  }

  RunContext context{kTable, 7, 0, ""};
  Controls controls;
  Engine engine;
  Workbench workbench{context, engine};
  std::unique_ptr<Preview> preview;
};

TEST_F(RenderTest, FirstPassAlwaysRunsAndAnUnchangedRecordRunsNone) {
  Attach(40, 20);
  EXPECT_EQ(workbench.history.position(), 0);
  EXPECT_EQ(workbench.history.top(), 0);
  ASSERT_EQ(workbench.Render(), 0);  // all-zero controls still differ from the 0xFF record
  EXPECT_EQ(engine.prepares, 1);
  EXPECT_EQ(engine.rows, 20);
  EXPECT_EQ(preview->draws, 1);
  EXPECT_EQ(workbench.history.top(), 1);

  ASSERT_EQ(workbench.Render(), 0);  // nothing moved: no pass, nothing drawn
  EXPECT_EQ(engine.prepares, 1);
  EXPECT_EQ(preview->draws, 1);
  EXPECT_EQ(workbench.history.top(), 1);
}

TEST_F(RenderTest, InterruptedPassRestartsAndOnlyTheCompletedStateEntersHistory) {
  Attach(64, 64);
  controls.values[0] = 10;
  // The user drags a slider: at the first check the control already holds 11.
  int checks = 0;
  preview->onAbortCheck = [&] {
    if (++checks == 1) {
      controls.values[0] = 11;
      return true;
    }
    return false;
  };
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.preparedWith, (std::vector<int>{10, 11}));
  EXPECT_EQ(engine.ends, 2);  // the abandoned pass ends too
  EXPECT_EQ(preview->draws, 1);
  EXPECT_EQ(workbench.history.top(), 1);
  EXPECT_EQ(SlotValue(1, 0), 11u);
  EXPECT_TRUE(RecordsEqual(workbench.lastRendered, context.record));
}

TEST_F(RenderTest, ChecksAndProgressFallOnEverySixteenthRow) {
  Attach(10, 64);
  ASSERT_EQ(workbench.Render(), 0);
  // Rows 15, 31, 47, 63 of three passes; progress only in the first two.
  EXPECT_EQ(preview->abortChecks, 12);
  const std::vector<int> expected = {-1, 8, 8, 8, 8, 8, 8, 8, 8};
  EXPECT_EQ(preview->steps, expected);
  EXPECT_EQ(preview->timers, 1);
}

TEST_F(RenderTest, SevenRowPreviewMakesNoChecksAndNoSteps) {
  Attach(30, 7);
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(preview->abortChecks, 0);
  EXPECT_EQ(preview->steps, std::vector<int>{-1});
  EXPECT_EQ(workbench.history.top(), 1);
}

TEST_F(RenderTest, ForcedRedrawRunsButAddsNoHistory) {
  Attach(8, 8);
  ASSERT_EQ(workbench.Render(), 0);
  workbench.forceRedraw = 1;
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 2);
  EXPECT_EQ(workbench.forceRedraw, 0);
  EXPECT_EQ(workbench.history.top(), 1);
}

TEST_F(RenderTest, PrepareOutOfMemoryIsReportedAndOtherResultsRestart) {
  Attach(8, 8);
  engine.prepareResults = {-1};
  EXPECT_EQ(workbench.Render(), -108);
  EXPECT_EQ(workbench.history.top(), 0);

  engine.prepareResults = {5, 0};  // "not now": the pass starts over
  EXPECT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 3);
  EXPECT_EQ(workbench.history.top(), 1);
}

TEST_F(RenderTest, NoPreviewAndNoHostImageRendersNothing) {
  EXPECT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 0);
}

// Three changes, two undos, a fourth change: the undone states are gone.
TEST_F(RenderTest, UndoRedoWalkTheCompletedStates) {
  Attach(8, 8);
  for (int v : {1, 2, 3}) {
    controls.values[0] = v;
    ASSERT_EQ(workbench.Render(), 0);
  }
  ASSERT_EQ(workbench.history.top(), 3);
  workbench.Undo();
  EXPECT_EQ(controls.values[0], 2);
  EXPECT_TRUE(preview->image.redrawRequested);
  EXPECT_EQ(preview->repaints, 1);
  preview->image.redrawRequested = false;
  ASSERT_EQ(workbench.Render(), 0);  // the replay pass is not a new state
  EXPECT_EQ(workbench.history.top(), 3);
  EXPECT_FALSE(workbench.history.replaying);
  workbench.Undo();
  EXPECT_EQ(controls.values[0], 1);
  ASSERT_EQ(workbench.Render(), 0);

  controls.values[1] = 9;
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(workbench.history.position(), 2);
  EXPECT_EQ(workbench.history.top(), 2);
  workbench.Redo();  // already at the top: stays there
  EXPECT_EQ(workbench.history.position(), 2);
  EXPECT_EQ(controls.values[1], 9);

  workbench.Undo();
  workbench.Undo();  // slot 1 is the floor
  EXPECT_EQ(workbench.history.position(), 1);
  EXPECT_EQ(controls.values[0], 1);
  workbench.Redo();
  EXPECT_EQ(workbench.history.position(), 2);
  EXPECT_EQ(controls.values[1], 9);
}

TEST_F(RenderTest, UndoAndRedoBeforeAnyCompletedPassChangeNothing) {
  Attach(8, 8);
  controls.values[0] = 5;
  workbench.Redo();
  workbench.Undo();
  EXPECT_EQ(workbench.history.position(), 0);
  EXPECT_EQ(controls.values[0], 5);
  EXPECT_FALSE(workbench.history.replaying);
  // The first completed state then lands in slot 1, not further up.
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(workbench.history.position(), 1);
}

// The meter's time is read once the pass is over: read before it (at the
// first drawing the pass starts inside), the difference wrapped to 16383.
TEST_F(RenderTest, PreviewFrameReadsTheClockAfterThePass) {
  Attach(20, 10);
  preview->image.loaded = false;
  int passesWhenRead = -1;
  const PreviewFrame frame = PreparePreviewFrame(workbench, preview->image, [&] {
    passesWhenRead = engine.prepares;
    return std::uint32_t{1040};
  });
  EXPECT_EQ(passesWhenRead, 1);
  EXPECT_EQ(frame.meterText, "0040 ");
}

TEST_F(RenderTest, PreviewFrameReducesAndRendersOnFirstDrawingOnly) {
  // A 1000 x 400 host image shown at half size.
  std::vector<std::uint8_t> host(1000 * 400 * 3, 100);
  context.haveHostImage = true;
  context.hostImage.source = host.data();
  context.hostImage.bytesPerPixel = 3;
  context.hostImage.width = 1000;
  context.hostImage.height = 400;
  context.hostImage.sourceStride = 3000;
  context.scale = 2.0f;
  Attach(500, 200);
  preview->image.loaded = false;

  PreviewFrame frame = PreparePreviewFrame(workbench, preview->image, TickAt(1153));
  EXPECT_TRUE(frame.draw);
  EXPECT_TRUE(preview->image.loaded);
  EXPECT_EQ(engine.prepares, 1);
  EXPECT_EQ(preview->abortChecks, 0);  // no input checks before the copy is loaded
  EXPECT_EQ(preview->image.PassView().SourcePixel(199, 499)[1], 100);
  EXPECT_TRUE(preview->image.converted);
  EXPECT_TRUE(frame.showMeter);
  EXPECT_EQ(frame.meterText, "0153 ");

  frame = PreparePreviewFrame(workbench, preview->image, TickAt(2000));  // a plain repaint
  EXPECT_EQ(engine.prepares, 1);
  EXPECT_FALSE(frame.showMeter);

  controls.values[0] = 4;
  preview->image.redrawRequested = true;  // as undo, redo and presets ask
  frame = PreparePreviewFrame(workbench, preview->image, TickAt(2000));
  EXPECT_EQ(engine.prepares, 2);
  EXPECT_FALSE(preview->image.redrawRequested);
  EXPECT_EQ(frame.meterText, "1000 ");
}

// A mouse move over the preview before its first drawing asks for a render:
// the record is packed, but no pass runs over a reduced copy not yet made,
// and the first drawing then renders over the real copy.
TEST_F(RenderTest, RenderBeforeTheReducedCopyPacksButRunsNoPass) {
  std::vector<std::uint8_t> host(40 * 20 * 3, 77);
  context.haveHostImage = true;
  context.hostImage.source = host.data();
  context.hostImage.bytesPerPixel = 3;
  context.hostImage.width = 40;
  context.hostImage.height = 20;
  context.hostImage.sourceStride = 120;
  Attach(40, 20);
  preview->image.loaded = false;
  controls.values[0] = 6;

  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 0);
  EXPECT_EQ(SlotValueOfRecord(0), 6u);  // packed all the same
  EXPECT_EQ(workbench.history.top(), 0);

  std::vector<int> sourceSeen;
  engine.onRow = [&](Workbench& wb) { sourceSeen.push_back(wb.view.SourcePixel(wb.row, 0)[0]); };
  ASSERT_TRUE(PreparePreviewFrame(workbench, preview->image, TickAt(2000)).draw);
  EXPECT_EQ(engine.prepares, 1);
  ASSERT_FALSE(sourceSeen.empty());
  EXPECT_EQ(sourceSeen.front(), 77);
  EXPECT_EQ(workbench.history.top(), 1);
}

// A render asked for while a pass runs (a modal loop or a paint inside the
// pass) starts no pass inside the pass: the running one stops at its next
// check and the driver goes round once more with the newest settings.
TEST_F(RenderTest, RenderAskedInsideAPassRestartsItInsteadOfNesting) {
  Attach(16, 64);
  int depth = 0, deepest = 0, checks = 0;
  engine.onPrepare = [&] { deepest = std::max(deepest, ++depth); };
  engine.onEnd = [&] { --depth; };
  preview->onAbortCheck = [&] {
    if (++checks == 1) {
      EXPECT_TRUE(workbench.PreviewPassRunning());
      controls.values[0] = 42;
      EXPECT_EQ(workbench.Render(), 0);  // what a nested loop would do
    }
    return false;
  };
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(engine.preparedWith, (std::vector<int>{0, 42}));
  EXPECT_EQ(workbench.history.top(), 1);  // only the finished state
  EXPECT_EQ(SlotValue(1, 0), 42u);
  EXPECT_FALSE(workbench.PreviewPassRunning());
}

// The kit puts a press taken by a pass back into the queue and asks for the
// pass to be run again later: Render returns at once, nothing is recorded,
// and the next Render runs the pass.
TEST_F(RenderTest, AbandonedPassReturnsAndTheNextRenderRunsIt) {
  Attach(16, 64);
  preview->onAbortCheck = [&] {
    workbench.AbandonPreviewPass();
    return true;
  };
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 1);
  EXPECT_EQ(engine.ends, 1);
  EXPECT_EQ(preview->draws, 0);
  EXPECT_EQ(workbench.history.top(), 0);

  preview->onAbortCheck = nullptr;
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.prepares, 2);
  EXPECT_EQ(preview->draws, 1);
  EXPECT_EQ(workbench.history.top(), 1);
}

// A paint that comes while a pass runs shows the last image: it neither
// renders nor converts the half-written destination.
TEST_F(RenderTest, PreviewFrameInsideAPassRendersAndConvertsNothing) {
  Attach(16, 64);
  ASSERT_EQ(workbench.Render(), 0);  // a first image
  ASSERT_FALSE(preview->image.converted);
  ASSERT_TRUE(PreparePreviewFrame(workbench, preview->image, TickAt(2000)).newPixels);
  controls.values[0] = 3;
  preview->image.redrawRequested = true;
  PreviewFrame nested;
  preview->onAbortCheck = [&] {
    if (!nested.draw) nested = PreparePreviewFrame(workbench, preview->image, TickAt(2100));
    return false;
  };
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_TRUE(nested.draw);
  EXPECT_FALSE(nested.newPixels);
  EXPECT_FALSE(nested.showMeter);
  EXPECT_EQ(engine.prepares, 2);
}

// Sets CORVANE_THREADS for one scope.
class ThreadCount {
 public:
  explicit ThreadCount(const char* count) { setenv("CORVANE_THREADS", count, 1); }
  ~ThreadCount() { unsetenv("CORVANE_THREADS"); }
};

// With several threads a preview's main pass runs on workers, while the input
// checks and the progress steps stay on the dialog's thread, on the rows and
// with the values of one thread; a check that stops the pass stops the
// workers, and the pass that follows writes every pixel.
TEST_F(RenderTest, PreviewMainPassOnWorkersKeepsTheChecksOfOneThread) {
  ThreadCount threads("3");
  Attach(10, 64);
  engine.offerRows = true;
  int checks = 0;
  bool checksHere = true;
  preview->onAbortCheck = [&] {
    checksHere = checksHere && std::this_thread::get_id() == PlaceRows::testThread;
    ++checks;
    return checks == 6;  // main-pass row 31 of the first pass: stop it once
  };
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_TRUE(checksHere);
  EXPECT_EQ(engine.prepares, 2);
  EXPECT_EQ(engine.ends, 2);
  EXPECT_EQ(preview->draws, 1);
  // 6 checks of the stopped pass; rows 15, 31, 47, 63 of three passes after.
  EXPECT_EQ(preview->abortChecks, 6 + 12);
  const std::vector<int> firstPass = {-1, 8, 8, 8, 8, 8, 8};
  std::vector<int> expected = firstPass;
  expected.insert(expected.end(), {-1, 8, 8, 8, 8, 8, 8, 8, 8});
  EXPECT_EQ(preview->steps, expected);
  EXPECT_GT(engine.pixelsElsewhere.load(), 0);
  const PixelView view = preview->image.PassView();
  int wrong = 0;
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 10; ++column) wrong += view.DestinationPixel(row, column)[0] != PlaceRows::ByteAt(row, column);
  }
  EXPECT_EQ(wrong, 0);
}

// One thread keeps the main pass on the dialog's thread, pixel by pixel.
TEST_F(RenderTest, PreviewMainPassOnOneThreadStaysOnTheDialogThread) {
  ThreadCount threads("1");
  Attach(10, 64);
  engine.offerRows = true;
  ASSERT_EQ(workbench.Render(), 0);
  EXPECT_EQ(engine.pixelsElsewhere.load(), 0);
  EXPECT_EQ(preview->abortChecks, 12);
  EXPECT_EQ(preview->image.PassView().DestinationPixel(63, 9)[0], PlaceRows::ByteAt(63, 9));
}

// The preview's buffers start zeroed: nothing of an earlier allocation can
// show through before the first pass has written them.
TEST(PreviewFrame, FreshBuffersAreZero) {
  PreviewImage image(4, true, 10, 10);
  ASSERT_FALSE(image.disabled());
  const PixelView view = image.PassView();
  const std::size_t bytes = std::size_t(view.sourceStride) * 500;
  EXPECT_EQ(std::count(view.source, view.source + bytes, 0), std::ptrdiff_t(bytes));
  EXPECT_EQ(std::count(view.destination, view.destination + bytes, 0), std::ptrdiff_t(bytes));
  EXPECT_EQ(std::count(view.mask, view.mask + 500 * 500, 0), 500 * 500);
}

TEST(PreviewFrame, DisabledPreviewDrawsNothing) {
  RunContext context{kTable, 7, 0, ""};
  Engine engine;
  Workbench workbench{context, engine};
  PreviewImage image(3, false, 10, 10);
  ASSERT_FALSE(image.disabled());
  PreviewImage huge(1 << 30, false, 10, 10);  // its buffers cannot be had
  EXPECT_TRUE(huge.disabled());
  EXPECT_FALSE(PreparePreviewFrame(workbench, huge, TickAt(0)).draw);
  EXPECT_EQ(engine.prepares, 0);
}

// The host's callbacks of a full-image pass: on rows 31, 63, ... before the
// row in the (repeated) row pass, before every pixel of the row in the main
// pass, never in the third pass.
class RecordingHost : public HostCallbacks {
 public:
  bool AbortRequested() override {
    ++aborts;
    return aborts == abortAt;
  }
  void Progress(int done, int total) override { progress.emplace_back(done, total); }

  int aborts = 0;
  int abortAt = -1;
  std::vector<std::pair<int, int>> progress;
};

TEST(FullImagePass, HostCallsFallOnEveryThirtySecondRow) {
  RunContext context{kTable, 7, 0, ""};
  Engine engine;
  Workbench workbench{context, engine};
  workbench.pass1Iterations = 2;
  std::vector<std::uint8_t> source(5 * 70 * 3), destination(source.size());
  PixelView view;
  view.source = source.data();
  view.destination = destination.data();
  view.width = 5;
  view.height = 70;
  view.sourceStride = view.destinationStride = 15;
  RecordingHost host;
  ASSERT_EQ(RunFullImagePasses(workbench, view, 1.0f, &host), kRenderDone);
  EXPECT_EQ(engine.rows, 140);
  EXPECT_EQ(engine.ends, 1);
  // The row pass reports rows done over both iterations, halved.
  std::vector<std::pair<int, int>> expected = {{15, 70}, {31, 70}, {50, 70}, {66, 70}};
  for (int row : {31, 63}) {
    for (int column = 0; column < 5; ++column) expected.emplace_back(row, 70);
  }
  EXPECT_EQ(host.progress, expected);
  EXPECT_EQ(host.aborts, 14);

  // An abort before the third pixel of main-pass row 31 ends the pass at once.
  RecordingHost stopping;
  stopping.abortAt = 7;
  EXPECT_EQ(RunFullImagePasses(workbench, view, 1.0f, &stopping), kRenderCancelled);
  EXPECT_EQ(stopping.aborts, 7);
  EXPECT_EQ(stopping.progress.size(), 6u);
  EXPECT_EQ(engine.ends, 2);
  EXPECT_EQ(workbench.row, -1);
}

TEST(History, TwoHundredthPushLandsInSlotFiftyAndUndoWalksTheOldestStates) {
  RunContext context{kTable, 7, 0, ""};
  Engine engine;
  Workbench workbench{context, engine};
  for (int i = 1; i <= 200; ++i) {
    context.record[10] = static_cast<std::uint8_t>(i);
    workbench.history.Push(context.record);
  }
  EXPECT_EQ(workbench.history.position(), 50);
  EXPECT_EQ(workbench.history.top(), 50);
  EXPECT_EQ(workbench.history.Slot(50)[10], 200);
  EXPECT_EQ(workbench.history.Slot(199)[10], 199);
  workbench.Undo();
  EXPECT_EQ(workbench.history.position(), 49);
  EXPECT_EQ(context.record[10], 49);  // a state of the beginning
}

}  // namespace
}  // namespace corvane
