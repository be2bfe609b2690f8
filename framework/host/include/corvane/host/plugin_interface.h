// The host-facing types of the filter plug-in interface: the record a host
// hands to ENTRYPOINT, the selectors and the result codes. Laid out exactly
// as image editors lay them out (4-byte packing), so a plug-in built from
// this header works with any host and our own host can drive any plug-in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::host {

// Selectors, numbered as hosts send them.
enum Selector : std::int16_t {
  kSelectorAbout = 0,
  kSelectorParameters = 1,
  kSelectorPrepare = 2,
  kSelectorStart = 3,
  kSelectorContinue = 4,
  kSelectorFinish = 5,
};

// Result codes; nothing else ever reaches the host.
constexpr std::int16_t kNoError = 0;
constexpr std::int16_t kTooFewPlanes = -1;     // the image has fewer than three planes
constexpr std::int16_t kMemoryFull = -108;     // image data missing, or no memory for a pass
constexpr std::int16_t kUserCanceled = -128;   // the user or the host stopped the run

// Filter cases of an RGB document with an editable transparent layer: the
// host reports 3 planes although the layer has 4.
constexpr std::int16_t kFilterCaseEditableTransparencyNoSelection = 4;
constexpr std::int16_t kFilterCaseEditableTransparencyWithSelection = 5;

#pragma pack(push, 4)

struct Point16 {
  std::int16_t v;
  std::int16_t h;
};

struct Rect16 {
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};

struct RgbColor16 {
  std::uint16_t red;
  std::uint16_t green;
  std::uint16_t blue;
};

// Four bytes in plane order.
using FilterColor = std::uint8_t[4];

struct PlatformData {
  std::intptr_t hwnd;  // the host's window, parent of our dialog
};

// Only its first field is read; hosts make it larger.
struct AboutRecord {
  void* platformData;  // a PlatformData
};

struct ColorServicesInfo {
  std::int32_t infoSize;
  std::int16_t selector;  // 0: let the user choose a colour
  std::int16_t sourceSpace;
  std::int16_t resultSpace;
  std::uint8_t resultGamutInfoValid;
  std::uint8_t resultInGamut;
  void* reservedSourceSpaceInfo;
  void* reservedResultSpaceInfo;
  std::int16_t colorComponents[4];
  void* reserved;
  void* selectorParameter;
};

using TestAbortProc = std::uint8_t (*)();
using ProgressProc = void (*)(std::int32_t done, std::int32_t total);
using ColorServicesProc = std::int16_t (*)(ColorServicesInfo* info);
using HostProc = void (*)(std::int16_t selector, std::intptr_t* data);
using AnyProc = void (*)();

// Colour calibration of the host's monitor; carried, never read.
struct MonitorInfo {
  std::int32_t gamma;
  std::int32_t redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
  std::int32_t ambient;
};

// Every field up to colorServices, in the order hosts lay them out. Only the
// fields the filters use carry comments.
struct FilterRecord {
  std::int32_t serialNumber;
  TestAbortProc abortProc;  // true: the user asked the host to stop
  ProgressProc progressProc;
  void* parameters;
  Point16 imageSize;  // whole image: v rows, h columns
  std::int16_t planes;
  Rect16 filterRect;
  RgbColor16 background;
  RgbColor16 foreground;
  std::int32_t maxSpace;
  std::int32_t bufferSpace;
  Rect16 inRect;  // what the plug-in asks for / empties when done
  std::int16_t inLoPlane;
  std::int16_t inHiPlane;
  Rect16 outRect;
  std::int16_t outLoPlane;
  std::int16_t outHiPlane;
  void* inData;
  std::int32_t inRowBytes;
  void* outData;
  std::int32_t outRowBytes;
  std::uint8_t isFloating;
  std::uint8_t haveMask;
  std::uint8_t autoMask;
  Rect16 maskRect;
  void* maskData;
  std::int32_t maskRowBytes;
  FilterColor backColor;
  FilterColor foreColor;
  std::uint32_t hostSig;
  HostProc hostProc;
  std::int16_t imageMode;
  std::int32_t imageHRes;
  std::int32_t imageVRes;
  Point16 floatCoord;
  Point16 wholeSize;
  MonitorInfo monitor;
  void* platformData;  // a PlatformData
  void* bufferProcs;
  void* resourceProcs;
  AnyProc processEvent;
  AnyProc displayPixels;
  void* handleProcs;
  std::uint8_t supportsDummyChannels;
  std::uint8_t supportsAlternateLayouts;
  std::int16_t wantLayout;
  std::int16_t filterCase;
  std::int16_t dummyPlaneValue;
  void* premiereHook;
  AnyProc advanceState;
  std::uint8_t supportsAbsolute;
  std::uint8_t wantsAbsolute;
  AnyProc getPropertyObsolete;
  std::uint8_t cannotUndo;
  std::uint8_t supportsPadding;
  std::int16_t inputPadding;
  std::int16_t outputPadding;
  std::int16_t maskPadding;
  std::int8_t samplingSupport;
  std::int8_t reservedByte;
  std::int32_t inputRate;
  std::int32_t maskRate;
  ColorServicesProc colorServices;
};

#pragma pack(pop)

// The record as 32-bit hosts lay it out; 64-bit pointers move the later fields.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(FilterRecord, planes) == 20);
static_assert(offsetof(FilterRecord, inRect) == 52);
static_assert(offsetof(FilterRecord, haveMask) == 93);
static_assert(offsetof(FilterRecord, maskRect) == 96);
static_assert(offsetof(FilterRecord, platformData) == 188);
static_assert(offsetof(FilterRecord, filterCase) == 216);
static_assert(offsetof(FilterRecord, colorServices) == 256);
static_assert(sizeof(ColorServicesInfo) == 36);
#endif

// The entry point every plug-in exports, undecorated, with C linkage.
using EntryPointProc = void (*)(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result);

}  // namespace corvane::host
