/*
 * Drives one plug-in through a filter run. PluginHost::Load finds the module's ENTRYPOINT, and Run
 * fills a FilterRecord and calls the selectors in order: parameters when a dialog is wanted, then
 * prepare, start, rounds of continue, and finish, stopping at the first nonzero result. In each
 * round the plug-in names input, output and mask rectangles and plane ranges in the record. The
 * host checks them against the image, copies those areas into Block buffers with Fill, and after
 * the call writes the output block back with CopyBack. The file-level currentRun pointer, set by
 * CurrentRun for the length of Run, lets the plain-function abort and progress callbacks reach the
 * caller's RunOptions.
 */
#include "corvane/hostapp/plugin_runner.h"

#include <cstring>
#include <vector>

namespace corvane::hostapp {
namespace {

using host::FilterRecord;
using host::Rect16;

// The callbacks a plug-in gets are plain functions; they reach the options
// of the run in progress through this (one run at a time).
const RunOptions* currentRun = nullptr;

// Answers 1 only when a run is active, it has an abort callback and that callback returns true;
// otherwise it answers 0, so a plug-in polling outside a run never aborts.
std::uint8_t AbortProc() { return currentRun && currentRun->abort && currentRun->abort() ? 1 : 0; }

// Forwards to the run's progress callback; with no run or no callback the report is dropped.
void ProgressProc(std::int32_t done, std::int32_t total) {
  if (currentRun && currentRun->progress) currentRun->progress(done, total);
}

// Points currentRun at the options for its lifetime; since Run creates it first, every return path
// of Run clears the pointer again, and copying is deleted so no copy can clear it early.
class CurrentRun {
 public:
  explicit CurrentRun(const RunOptions& options) { currentRun = &options; }
  ~CurrentRun() { currentRun = nullptr; }
  CurrentRun(const CurrentRun&) = delete;
  CurrentRun& operator=(const CurrentRun&) = delete;
};

// True only for the all-zero rectangle, which the loop reads as the plug-in's end signal; a
// zero-area rectangle such as {5,5,5,5} is not empty here.
bool IsEmpty(const Rect16& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

// Bottom and right may equal the image's height and width, so {0,0,height,width} is the whole
// image; zero-area rectangles, the all-zero one included, pass.
bool Inside(const Rect16& r, const Image& image) {
  return r.top >= 0 && r.left >= 0 && r.top <= r.bottom && r.left <= r.right && r.bottom <= image.height &&
         r.right <= image.width;
}

// A block of the image (a rectangle and a run of planes) as the plug-in sees it.
struct Block {
  Rect16 rect{};
  int loPlane = 0;
  int planes = 0;
  std::int32_t rowBytes = 0;
  std::vector<std::uint8_t> bytes;

  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
};

// Copies planes lo to lo+planes-1 of the rectangle into block, interleaved per pixel, with rows
// rowBytes apart and padding spare bytes after the last row: a 10-pixel-wide rectangle with 3
// planes and padding 2 gives rowBytes 32.
void Fill(Block& block, const Rect16& rect, int lo, int planes, int padding, const Image& image) {
  block.rect = rect;
  block.loPlane = lo;
  block.planes = planes;
  block.rowBytes = block.width() * planes + padding;
  // Only all planes, no padding and a full-size rectangle, which being inside the image must start
  // at 0,0, take the single copy of the pixel buffer.
  if (planes == image.channels && padding == 0 && block.width() == image.width && block.height() == image.height) {
    block.bytes.assign(image.pixels.begin(), image.pixels.end());  // the whole image in one copy
    return;
  }
  // Zero-filled first, so the padding bytes after each row and at the end read as zero.
  block.bytes.assign(static_cast<std::size_t>(block.rowBytes) * block.height() + padding, 0);
  for (int r = 0; r < block.height(); ++r) {
    const std::uint8_t* in = image.Row(rect.top + r) + static_cast<std::size_t>(rect.left) * image.channels;
    std::uint8_t* out = block.bytes.data() + static_cast<std::size_t>(r) * block.rowBytes;
    if (planes == image.channels) {
      std::memcpy(out, in, static_cast<std::size_t>(block.width()) * planes);
      continue;
    }
    // Picks planes out of each pixel: on a 4-channel image, lo 3 with planes 1 takes only the
    // fourth byte of each pixel.
    for (int c = 0; c < block.width(); ++c)
      for (int p = 0; p < planes; ++p) out[c * planes + p] = in[c * image.channels + lo + p];
  }
}

// The reverse of Fill: writes only the block's planes back into its rectangle, leaving the image's
// other planes alone and the padding out.
void CopyBack(const Block& block, Image& image) {
  for (int r = 0; r < block.height(); ++r) {
    const std::uint8_t* in = block.bytes.data() + static_cast<std::size_t>(r) * block.rowBytes;
    std::uint8_t* out = image.Row(block.rect.top + r) + static_cast<std::size_t>(block.rect.left) * image.channels;
    if (block.planes == image.channels) {
      std::memcpy(out, in, static_cast<std::size_t>(block.width()) * block.planes);
      continue;
    }
    for (int c = 0; c < block.width(); ++c)
      for (int p = 0; p < block.planes; ++p) out[c * image.channels + block.loPlane + p] = in[c * block.planes + p];
  }
}

}  // namespace

// Gives nullopt when the module does not load, with the loader's message in error, or has no
// ENTRYPOINT symbol; the module moves into the host, so it stays loaded while entry_ is used.
std::optional<PluginHost> PluginHost::Load(const std::string& path, std::string& error) {
  auto module = platform::LoadedModule::Load(path, &error);
  if (!module) return std::nullopt;
  auto entry = reinterpret_cast<host::EntryPointProc>(module->Symbol("ENTRYPOINT"));
  if (!entry) {
    error = path + ": no ENTRYPOINT";
    return std::nullopt;
  }
  return PluginHost(std::move(*module), entry);
}

// result starts at 0, so a plug-in that never writes it reads as success; data is a fresh zero for
// every call.
std::int16_t PluginHost::Call(std::int16_t selector, void* record) {
  std::int16_t result = 0;
  std::intptr_t data = 0;
  entry_(selector, record, &data, &result);
  return result;
}

RunResult PluginHost::Run(Image& image, const Image* mask, const RunOptions& options) {
  CurrentRun current(options);
  RunResult run;
  FilterRecord& rec = run.record;
  // Zeroed first, so every field not set below, the rectangles included, starts at zero.
  std::memset(&rec, 0, sizeof rec);
  host::PlatformData platformData{0};
  const bool alpha = image.channels == 4;
  const Rect16 whole = {0, 0, static_cast<std::int16_t>(image.height), static_cast<std::int16_t>(image.width)};

  rec.abortProc = &AbortProc;
  rec.progressProc = &ProgressProc;
  rec.imageSize = {static_cast<std::int16_t>(image.height), static_cast<std::int16_t>(image.width)};
  // Transparency comes as a fourth plane the plug-in must ask for.
  rec.planes = 3;
  rec.filterRect = whole;
  // Each channel is scaled by 257 into 16 bits, so 255 becomes 65535 and 128 becomes 32896;
  // foreColor and backColor below keep the unscaled values.
  rec.background = {static_cast<std::uint16_t>(options.background[0] * 257),
                    static_cast<std::uint16_t>(options.background[1] * 257),
                    static_cast<std::uint16_t>(options.background[2] * 257)};
  rec.foreground = {static_cast<std::uint16_t>(options.foreground[0] * 257),
                    static_cast<std::uint16_t>(options.foreground[1] * 257),
                    static_cast<std::uint16_t>(options.foreground[2] * 257)};
  rec.maxSpace = 0x7FFFFFFF;
  rec.haveMask = mask ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    rec.foreColor[i] = options.foreground[i];
    rec.backColor[i] = options.background[i];
  }
  rec.hostSig = 0x4352564E;  // 'CRVN'
  rec.imageMode = 3;         // RGB colour
  rec.imageHRes = rec.imageVRes = 72 << 16;
  rec.wholeSize = rec.imageSize;
  rec.platformData = &platformData;
  // Chosen from two facts, a fourth channel and a mask; without alpha, a mask gives 2 and no mask
  // gives 1.
  rec.filterCase = alpha ? (mask ? host::kFilterCaseEditableTransparencyWithSelection
                                 : host::kFilterCaseEditableTransparencyNoSelection)
                         : (mask ? 2 : 1);

  // Every selector goes through beforeSelector first, so the caller can see or change the record
  // just before the plug-in does.
  auto call = [&](std::int16_t selector) {
    if (options.beforeSelector) options.beforeSelector(selector, rec);
    return Call(selector, &rec);
  };

  // Each stage ends the run at its first nonzero result, kept in run.code; Finish is not called
  // after a failed stage.
  if (options.showDialog && (run.code = call(host::kSelectorParameters)) != 0) return run;
  if ((run.code = call(host::kSelectorPrepare)) != 0) return run;
  if ((run.code = call(host::kSelectorStart)) != 0) return run;

  // Taken right after Start, from the plane range the plug-in asks for first.
  run.planesRequested = rec.inHiPlane - rec.inLoPlane + 1;
  Block in, out, maskBlock;
  // A plug-in that never empties its rectangles must not keep us forever.
  for (int round = 0; round < 100000; ++round) {
    // Checked every round because the plug-in may change rectangles and planes in each Continue;
    // an out-of-range request ends the run here without Finish.
    if (rec.inLoPlane < 0 || rec.inHiPlane >= image.channels || rec.inLoPlane > rec.inHiPlane ||
        rec.outLoPlane < 0 || rec.outHiPlane >= image.channels || rec.outLoPlane > rec.outHiPlane ||
        !Inside(rec.inRect, image) || !Inside(rec.outRect, image) || (mask && !Inside(rec.maskRect, *mask))) {
      run.error = "the plug-in asked for planes or an area the image does not have";
      run.code = host::kMemoryFull;
      return run;
    }
    const int inPlanes = rec.inHiPlane - rec.inLoPlane + 1;
    if (options.inRowPadding == 0 && inPlanes == image.channels && std::memcmp(&rec.inRect, &whole, sizeof whole) == 0) {
      // The whole image as it is: the plug-in only reads it, so no copy.
      in.bytes.clear();
      rec.inData = image.pixels.data();
      rec.inRowBytes = image.width * image.channels;
    } else {
      Fill(in, rec.inRect, rec.inLoPlane, inPlanes, options.inRowPadding, image);
      rec.inData = in.bytes.data();
      rec.inRowBytes = in.rowBytes;
    }
    // The output is always a copy of the image's current pixels, so the plug-in writes into a
    // buffer that starts out as the image.
    Fill(out, rec.outRect, rec.outLoPlane, rec.outHiPlane - rec.outLoPlane + 1, options.outRowPadding, image);
    rec.outData = out.bytes.data();
    rec.outRowBytes = out.rowBytes;
    if (mask) {
      // The mask is read as a single plane with no padding.
      Fill(maskBlock, rec.maskRect, 0, 1, 0, *mask);
      rec.maskData = maskBlock.bytes.data();
      rec.maskRowBytes = maskBlock.rowBytes;
    }
    run.code = call(host::kSelectorContinue);
    if (run.code != 0) return run;
    // A whole-image, all-plane, unpadded result is swapped in; out then holds the old pixels until
    // the next Fill replaces them.
    if (out.planes == image.channels && out.rowBytes == image.width * image.channels &&
        std::memcmp(&out.rect, &whole, sizeof whole) == 0) {
      image.pixels.swap(out.bytes);  // the whole result: take it as it is
    } else {
      CopyBack(out, image);
    }
    // Tested after the call and the copy back, so the round in which the plug-in empties all three
    // rectangles still has its output written; maskRect counts even without a mask and stays zero
    // unless the plug-in sets it.
    if (IsEmpty(rec.inRect) && IsEmpty(rec.outRect) && IsEmpty(rec.maskRect)) break;
  }
  // Free the big buffers before Finish; the plug-in has no use for them now.
  rec.inData = rec.outData = rec.maskData = nullptr;
  // Finish's result becomes the run's code; Finish is also reached when the round limit runs out.
  run.code = call(host::kSelectorFinish);
  return run;
}

}  // namespace corvane::hostapp
