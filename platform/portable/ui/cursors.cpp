/*
 * Keeps every cursor in one process-wide store: the built-in arrow and text cursors, and cursors
 * loaded from resources. Loaded cursors are keyed by the address of their resource bytes, so
 * loading the same resource again returns the same cursor, and each lives as long as the store.
 * ReadCursorFile decodes the first image of a CUR file into top-down ARGB pixels. SetCursor
 * records the choice in UiState and shows it on screen. LogCursorChange logs a name only when the
 * cursor differs from the last one logged.
 */
#include "portable/ui/cursors.h"

#include <map>
#include <memory>

#include "portable/ui/event_log.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {
namespace {

constexpr uint16_t kResourceTypeCursor = 1;

struct CursorStore {
  CursorStore() { text.kind = CursorTag::Kind::Text; }
  CursorTag arrow;
  CursorTag text;
  std::map<const uint8_t*, std::unique_ptr<CursorTag>> loaded;  // by resource bytes
};

CursorStore& Store() {
  static CursorStore store;
  return store;
}

// These are little-endian reads with no bounds check. Callers test the sizes first.
uint32_t Read16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at] | b[at + 1] << 8); }
uint32_t Read32(std::span<const uint8_t> b, size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

// Bitmap rows are padded to 4 bytes. Example: width 20 gives (20+31)/32*4 = 4 bytes at 1 bit, and
// (480+31)/32*4 = 60 bytes at 24 bits.
size_t RowBytes(int width, int bits) { return size_t((width * bits + 31) / 32 * 4); }

}  // namespace

Cursor TextCursor() { return &Store().text; }

bool ReadCursorFile(std::span<const uint8_t> bytes, CursorTag& cursor) {
  // This needs the 6-byte header plus one 16-byte directory entry: reserved 0, type 2 for a
  // cursor, and a nonzero count. Only the first entry is used.
  if (bytes.size() < 6 + 16 || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 2 || Read16(bytes, 4) == 0) {
    return false;
  }
  uint32_t size = Read32(bytes, 6 + 8);
  uint32_t offset = Read32(bytes, 6 + 12);
  // The test is written as size > bytes.size() - offset, so offset + size cannot overflow.
  if (offset > bytes.size() || size > bytes.size() - offset || size < 40) return false;
  std::span<const uint8_t> image = bytes.subspan(offset, size);
  int headerSize = int(Read32(image, 0));
  int width = int(int32_t(Read32(image, 4)));
  // The bitmap header's height counts the colour rows and the mask rows together, so it is halved.
  int height = int(int32_t(Read32(image, 8))) / 2;  // colour rows, then the mask's
  int bits = int(Read16(image, 14));
  uint32_t compression = Read32(image, 16);
  uint32_t coloursUsed = Read32(image, 32);
  if (headerSize < 40 || width <= 0 || height <= 0 || width > 256 || height > 256 || compression != 0) {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Palettes exist only at 8 bits or fewer. Their length is the colours-used field, or 2^bits when
  // that field is 0.
  size_t paletteCount = bits <= 8 ? (coloursUsed != 0 ? coloursUsed : size_t(1) << bits) : 0;
  size_t palette = size_t(headerSize);
  size_t colours = palette + paletteCount * 4;
  size_t mask = colours + RowBytes(width, bits) * size_t(height);
  // Checks that the colour and mask data both fit before any pixel is read.
  if (mask + RowBytes(width, 1) * size_t(height) > image.size()) return false;

  bool hasAlpha = false;
  // A 32-bit image uses its alpha only if some pixel has nonzero alpha. Otherwise the mask decides
  // transparency, as for the other depths.
  if (bits == 32) {
    for (int y = 0; y < height && !hasAlpha; ++y) {
      for (int x = 0; x < width; ++x) {
        if (image[colours + RowBytes(width, 32) * size_t(y) + size_t(x) * 4 + 3] != 0) hasAlpha = true;
      }
    }
  }
  cursor.kind = CursorTag::Kind::Picture;
  cursor.width = width;
  cursor.height = height;
  // The hotspot comes from the directory entry at offsets 4 and 6, as in the CUR format.
  cursor.hotX = int(Read16(bytes, 6 + 4));
  cursor.hotY = int(Read16(bytes, 6 + 6));
  cursor.argb.assign(size_t(width) * size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    // Bitmap rows are stored bottom-up, so row y is read from height-1-y.
    const uint8_t* row = image.data() + colours + RowBytes(width, bits) * size_t(height - 1 - y);
    const uint8_t* maskRow = image.data() + mask + RowBytes(width, 1) * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t b = 0, g = 0, r = 0, a = 255;
      if (bits >= 24) {
        const uint8_t* p = row + size_t(x) * size_t(bits / 8);
        b = p[0], g = p[1], r = p[2];
        if (hasAlpha) a = p[3];
      } else {
        // Packed indices are read from the high bits first. Example: at 4 bits, x=3 reads byte 1
        // with shift 8-4-4 = 0 and mask 0xF, which is its low nibble.
        int index = (row[x * bits / 8] >> (8 - bits - (x * bits) % 8)) & ((1 << bits) - 1);
        // An index past the palette leaves the pixel black.
        if (size_t(index) < paletteCount) {
          const uint8_t* entry = image.data() + palette + size_t(index) * 4;
          b = entry[0], g = entry[1], r = entry[2];
        }
      }
      bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      if (!hasAlpha && transparent) a = 0;
      cursor.argb[size_t(y) * size_t(width) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return true;
}

std::vector<Cursor> AllCursors() {
  std::vector<Cursor> all{&Store().arrow, &Store().text};
  for (auto& [bytes, cursor] : Store().loaded) all.push_back(cursor.get());
  return all;
}

std::string CursorName(Cursor cursor) {
  // Picture cursors are named by their resource id, as seen in the event log.
  if (cursor == nullptr) return "none";
  switch (cursor->kind) {
    case CursorTag::Kind::Arrow:
      return "arrow";
    case CursorTag::Kind::Text:
      return "text";
    case CursorTag::Kind::Picture:
      return std::to_string(cursor->resourceId);
  }
  return "?";
}

void LogCursorChange() {
  UiState& ui = Ui();
  if (ui.cursor == ui.loggedCursor) return;
  ui.loggedCursor = ui.cursor;
  LogEvent("cursor " + CursorName(ui.cursor));
}

}  // namespace corvane::platform::portable

namespace corvane::platform {

Cursor ArrowCursor() { return &portable::Store().arrow; }

Cursor LoadCursorResource(const ResourceModule& module, uint16_t id) {
  std::optional<std::span<const uint8_t>> bytes = module.Load(portable::kResourceTypeCursor, id);
  // A missing or empty resource gives nullptr.
  if (!bytes || bytes->empty()) return nullptr;
  auto& loaded = portable::Store().loaded;
  auto found = loaded.find(bytes->data());
  if (found != loaded.end()) return found->second.get();
  auto cursor = std::make_unique<CursorTag>();
  // A failed decode is not stored, so each later load tries again and fails again.
  if (!portable::ReadCursorFile(*bytes, *cursor)) return nullptr;
  cursor->resourceId = id;
  Cursor result = cursor.get();
  loaded[bytes->data()] = std::move(cursor);
  return result;
}

void SetCursor(Cursor cursor) {
  portable::Ui().cursor = cursor;
  // This does not log. The change reaches the event log only through LogCursorChange.
  portable::CurrentScreen().ShowCursor(cursor);
}

}  // namespace corvane::platform
