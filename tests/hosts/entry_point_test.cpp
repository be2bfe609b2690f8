// The pass-through plug-in driven through ENTRYPOINT by the host library:
// the selector protocol as a host sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "corvane/hostapp/plugin_runner.h"
#include "test_support.h"

namespace corvane::hostapp {
namespace {

using host::FilterRecord;
using host::Rect16;

// Rect16 is compared as top/left/bottom/right, with w against right and h against bottom. The
// tests pass imageSize {30, 40} with Whole(r, 40, 30), so imageSize lists the height first.
bool Whole(const Rect16& r, int w, int h) { return r.top == 0 && r.left == 0 && r.bottom == h && r.right == w; }
// All four edges at zero is the state the plug-in leaves after a successful run.
bool Empty(const Rect16& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

// The base SetUp runs first, so the scratch folder and CORVANE_REGISTRY exist before the plug-in
// is loaded. A failed Load ends the test in SetUp with the loader's error text.
class EntryPointTest : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    std::string error;
    plugin_ = PluginHost::Load(CORVANE_TEST_PLUGIN, error);
    ASSERT_TRUE(plugin_) << error;
  }
  std::optional<PluginHost> plugin_;
};

TEST_F(EntryPointTest, StartSettlesThePlaneCountAndAsksForTheWholeImage) {
  struct Case {
    std::int16_t planes, filterCase;
    bool mask;
    std::int16_t result, hiPlane;
  };
  // Fewer than 3 planes are refused with -1. Three planes give top plane 2, except under
  // filterCase 4 or 5, where the top plane is 3. Four or more planes are capped at top plane 3:
  // for example, {9, 2, true, 0, 3} asks for nine planes and gets 0..3.
  const Case cases[] = {
      {1, 1, false, -1, 0}, {2, 1, false, -1, 0}, {3, 1, false, 0, 2}, {3, 2, true, 0, 2}, {3, 4, false, 0, 3},
      {3, 5, true, 0, 3},   {4, 1, false, 0, 3},  {5, 1, false, 0, 3}, {9, 2, true, 0, 3},
  };
  for (const Case& c : cases) {
    FilterRecord rec{};
    rec.imageSize = {30, 40};
    rec.planes = c.planes;
    rec.filterCase = c.filterCase;
    rec.haveMask = c.mask;
    EXPECT_EQ(plugin_->Call(host::kSelectorStart, &rec), c.result) << c.planes << "/" << c.filterCase;
    // A refused Start leaves the record with nothing to check.
    if (c.result != 0) continue;
    EXPECT_EQ(rec.inLoPlane, 0);
    EXPECT_EQ(rec.outLoPlane, 0);
    EXPECT_EQ(rec.inHiPlane, c.hiPlane) << c.planes << "/" << c.filterCase;
    EXPECT_EQ(rec.outHiPlane, c.hiPlane);
    EXPECT_TRUE(Whole(rec.inRect, 40, 30));
    EXPECT_TRUE(Whole(rec.outRect, 40, 30));
    // The mask rectangle covers the image only when haveMask is set; otherwise it stays empty.
    EXPECT_TRUE(c.mask ? Whole(rec.maskRect, 40, 30) : Empty(rec.maskRect));
  }
}

TEST_F(EntryPointTest, MissingImageDataAnswersMinus108AndChangesNothing) {
  // The output is filled with 7 so that any write by the plug-in shows up. 4 x 4 pixels x 3 planes
  // is 48 bytes, in rows of 12.
  std::vector<std::uint8_t> in(4 * 4 * 3), out(4 * 4 * 3, 7), mask(16);
  struct Case {
    const char* what;
    bool in, out, haveMask, mask;
  };
  const Case cases[] = {{"inData", false, true, false, false},
                        {"outData", true, false, false, false},
                        {"maskData", true, true, true, false}};
  for (const Case& c : cases) {
    FilterRecord rec{};
    rec.imageSize = {4, 4};
    rec.planes = 3;
    rec.haveMask = c.haveMask;
    // Start must succeed first, so that Continue gets as far as checking the buffers.
    ASSERT_EQ(plugin_->Call(host::kSelectorStart, &rec), 0);
    rec.inData = c.in ? in.data() : nullptr;
    rec.outData = c.out ? out.data() : nullptr;
    rec.maskData = c.mask ? mask.data() : nullptr;
    rec.inRowBytes = rec.outRowBytes = 12;
    EXPECT_EQ(plugin_->Call(host::kSelectorContinue, &rec), -108) << c.what;
    // On this error the requested rectangle is left as Start set it, not emptied as on success.
    EXPECT_TRUE(Whole(rec.inRect, 4, 4)) << c.what;
    EXPECT_EQ(out, std::vector<std::uint8_t>(out.size(), 7)) << c.what;
  }
}

TEST_F(EntryPointTest, AbortOnRow31CancelsWithNoFurtherCallbacks) {
  Image image = PatternImage(20, 100, 3);
  const Image original = image;
  RunOptions options;
  int aborts = 0, progresses = 0, callsAfterAbort = 0;
  bool aborted = false;
  // callsAfterAbort grows by one for every callback made after the first abort answer. The first
  // abort poll already answers true.
  options.abort = [&] {
    callsAfterAbort += aborted;
    ++aborts;
    aborted = true;
    return true;
  };
  options.progress = [&](int, int) {
    callsAfterAbort += aborted;
    ++progresses;
  };
  const RunResult run = plugin_->Run(image, nullptr, options);
  // The first abort answer of true ends the run with -128, before any progress report.
  EXPECT_EQ(run.code, -128);
  EXPECT_EQ(aborts, 1);
  EXPECT_EQ(progresses, 0);
  EXPECT_EQ(callsAfterAbort, 0);
  EXPECT_TRUE(Whole(run.record.inRect, 20, 100));  // cancel leaves the rectangles
  EXPECT_TRUE(Whole(run.record.outRect, 20, 100));
  EXPECT_EQ(image.pixels, original.pixels);
}

TEST_F(EntryPointTest, HostCallbacksComeEveryThirtySecondRow) {
  Image image = PatternImage(5, 100, 3);
  RunOptions options;
  std::vector<std::pair<int, int>> progress;
  int aborts = 0;
  options.abort = [&] {
    ++aborts;
    return false;
  };
  options.progress = [&](int done, int total) { progress.emplace_back(done, total); };
  ASSERT_EQ(plugin_->Run(image, nullptr, options).code, 0);
  // Row pass: rows 31, 63, 95 once each; pixel pass: before each of their 5 pixels.
  std::vector<std::pair<int, int>> expected = {{31, 100}, {63, 100}, {95, 100}};
  for (int row : {31, 63, 95})
    for (int i = 0; i < 5; ++i) expected.emplace_back(row, 100);
  EXPECT_EQ(progress, expected);
  // 3 row-pass reports plus 3 rows x 5 pixels gives 18 progress calls, and abort is polled 18
  // times.
  EXPECT_EQ(aborts, 18);
}

TEST_F(EntryPointTest, SuccessEmptiesRectanglesWhateverTheRowLengths) {
  const std::pair<int, int> paddings[] = {{0, 0}, {0, 5}, {3, 0}, {7, 1}};
  for (int channels : {3, 4}) {
    for (auto [inPad, outPad] : paddings) {
      Image image = PatternImage(13, 9, channels);
      const Image original = image;
      RunOptions options;
      options.inRowPadding = inPad;
      options.outRowPadding = outPad;
      const RunResult run = plugin_->Run(image, nullptr, options);
      ASSERT_EQ(run.code, 0);
      // planesRequested follows the channel count, matching the top planes 2 and 3 that Start sets
      // for 3 and 4 planes.
      EXPECT_EQ(run.planesRequested, channels);
      EXPECT_TRUE(Empty(run.record.inRect));
      EXPECT_TRUE(Empty(run.record.outRect));
      EXPECT_TRUE(Empty(run.record.maskRect));
      // The pass-through plug-in must leave the pixels unchanged whatever padding the input and
      // output rows carry.
      EXPECT_EQ(image.pixels, original.pixels) << channels << " " << inPad << "/" << outPad;
    }
  }
}

TEST_F(EntryPointTest, PluginRunsAgainAfterBeingUnloadedAndLoaded) {
  for (int round = 0; round < 2; ++round) {
    std::string error;
    // Each round loads a new PluginHost, which goes out of scope at the end of the round, next to
    // the fixture's own instance.
    auto plugin = PluginHost::Load(CORVANE_TEST_PLUGIN, error);
    ASSERT_TRUE(plugin) << error;
    Image image = PatternImage(8, 8, 4);
    const Image original = image;
    EXPECT_EQ(plugin->Run(image, nullptr, RunOptions{}).code, 0);
    EXPECT_EQ(image.pixels, original.pixels);
  }
}

}  // namespace
}  // namespace corvane::hostapp
