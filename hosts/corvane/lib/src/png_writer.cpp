// PNG writing on every core. The image is cut into bands of rows, each
// filtered and deflated on its own; a band ends with a sync flush (byte
// aligned, no final-block bit), so the bands joined in order are one deflate
// stream. The zlib header goes in front, the Adler-32 of all filtered bytes
// (the bands' checksums combined) behind. Bands depend on the image alone,
// never on the thread count, so a given level always writes the same file.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "corvane/platform/worker_threads.h"
#include "image_formats.h"
#include "png_row_filter.h"

namespace corvane::hostapp {
namespace {

// Filtered bytes per band: enough that a fresh dictionary per band costs
// little (about 0.1 % of a photograph's file), few enough that a 12-megapixel
// image makes dozens of bands to share out.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// Compressed data goes out in IDAT chunks of this size.
constexpr std::size_t kChunkBytes = 256 * 1024;
// The writer waits for the next band at most this long before it looks again.
constexpr unsigned kWaitMilliseconds = 20;

void PutBigEndian(std::uint32_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// Writes chunks to a file; the first failed write is kept with its errno.
class ChunkFile {
 public:
  explicit ChunkFile(std::FILE* file) : file_(file) {}

  void Chunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    PutBigEndian(static_cast<std::uint32_t>(size), head);
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32_z(crc, data, size);
    std::uint8_t tail[4];
    PutBigEndian(static_cast<std::uint32_t>(crc), tail);
    Write(head, 8);
    if (size > 0) Write(data, size);
    Write(tail, 4);
  }

  void Write(const void* data, std::size_t size) {
    if (!ok_) return;
    if (std::fwrite(data, 1, size, file_) != size) {
      ok_ = false;
      errno_ = errno;
    }
  }

  bool ok() const { return ok_; }
  int failedErrno() const { return errno_; }

 private:
  std::FILE* file_;
  bool ok_ = true;
  int errno_ = 0;
};

// The compressed stream as IDAT chunks of kChunkBytes (the last one shorter).
class IdatStream {
 public:
  explicit IdatStream(ChunkFile& file) : file_(file) { buffer_.reserve(kChunkBytes); }

  void Append(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const std::size_t take = std::min(size, kChunkBytes - buffer_.size());
      buffer_.insert(buffer_.end(), data, data + take);
      data += take;
      size -= take;
      if (buffer_.size() == kChunkBytes) Flush();
    }
  }

  void Flush() {
    if (!buffer_.empty()) file_.Chunk("IDAT", buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  ChunkFile& file_;
  std::vector<std::uint8_t> buffer_;
};

// A band's compressed bytes, ready once `ready` is set.
struct Band {
  std::vector<std::uint8_t> data;
  uLong adler = 1;
  std::uint64_t filteredBytes = 0;
  std::atomic<bool> ready{false};
};

// Filters and deflates bands; one per thread (zlib's state is reused).
class BandDeflater {
 public:
  BandDeflater(const Image& image, int level) : image_(image), level_(level),
      rowBytes_(static_cast<std::size_t>(image.width) * image.channels),
      filter_(level == 0 ? PngFilterChoice::kNone : level <= 2 ? PngFilterChoice::kUp : PngFilterChoice::kBest,
              rowBytes_, image.channels),
      filtered_(rowBytes_ + 1) {}
  ~BandDeflater() {
    if (open_) deflateEnd(&z_);
  }
  BandDeflater(const BandDeflater&) = delete;
  BandDeflater& operator=(const BandDeflater&) = delete;

  // Rows [first, end) into `band`; the image's last band ends the stream.
  // False when zlib fails (it can only run out of memory here).
  bool Compress(int first, int end, Band& band) {
    if (!Start()) return false;
    const std::size_t filteredBytes = (rowBytes_ + 1) * static_cast<std::size_t>(end - first);
    band.data.resize(deflateBound(&z_, filteredBytes) + 64);
    z_.next_out = band.data.data();
    z_.avail_out = static_cast<uInt>(band.data.size());
    uLong adler = adler32(0L, nullptr, 0);
    for (int r = first; r < end; ++r) {
      filter_.Filter(image_.Row(r), r > 0 ? image_.Row(r - 1) : nullptr, filtered_.data());
      adler = adler32_z(adler, filtered_.data(), filtered_.size());
      z_.next_in = filtered_.data();
      z_.avail_in = static_cast<uInt>(filtered_.size());
      if (!Deflate(band, Z_NO_FLUSH)) return false;
    }
    if (!Deflate(band, end == image_.height ? Z_FINISH : Z_SYNC_FLUSH)) return false;
    band.data.resize(band.data.size() - z_.avail_out);
    band.adler = adler;
    band.filteredBytes = filteredBytes;
    return true;
  }

 private:
  bool Start() {
    if (open_) return deflateReset(&z_) == Z_OK;
    // A raw stream with the window and memory zlib uses for its own wrapper;
    // filtered rows get the strategy meant for filtered data, as usual for PNG.
    const int strategy = level_ == 0 ? Z_DEFAULT_STRATEGY : Z_FILTERED;
    open_ = deflateInit2(&z_, level_, Z_DEFLATED, -MAX_WBITS, 8, strategy) == Z_OK;
    return open_;
  }

  // Runs deflate until the input is taken (and the flush done), growing the
  // output when it is full.
  bool Deflate(Band& band, int flush) {
    for (;;) {
      const int result = deflate(&z_, flush);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
      if (result == Z_BUF_ERROR && z_.avail_out != 0) return false;  // stuck with room to spare
      const bool done = z_.avail_in == 0 && (flush == Z_NO_FLUSH   ? true
                                             : flush == Z_FINISH ? result == Z_STREAM_END
                                                                 : z_.avail_out != 0);
      if (done) return true;
      const std::size_t used = band.data.size() - z_.avail_out;
      band.data.resize(band.data.size() * 2);
      z_.next_out = band.data.data() + used;
      z_.avail_out = static_cast<uInt>(band.data.size() - used);
    }
  }

  const Image& image_;
  int level_;
  std::size_t rowBytes_;
  PngRowFilter filter_;
  std::vector<std::uint8_t> filtered_;
  z_stream z_{};
  bool open_ = false;
};

// Compresses the bands on worker threads and on this one, and writes them in
// order as they become ready.
class BandWriter {
 public:
  BandWriter(const Image& image, int level) : image_(image), level_(level) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * image.channels + 1;
    rowsPerBand_ = static_cast<int>(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, image.height));
    bandCount_ = (image.height + rowsPerBand_ - 1) / rowsPerBand_;
    bands_ = std::make_unique<Band[]>(static_cast<std::size_t>(bandCount_));
  }

  // False when memory ran out or the file could not be written (`file` tells).
  bool Write(IdatStream& idat, ChunkFile& file) {
    BandDeflater own(image_, level_);
    const int threads = std::min(platform::WorkerThreadCount(), bandCount_);
    platform::WorkerThreads workers(threads - 1, [this](int) { Work(); });
    uLong adler = adler32(0L, nullptr, 0);
    const std::uint8_t header[2] = {0x78, HeaderLevelByte()};
    idat.Append(header, 2);
    for (int b = 0; b < bandCount_ && !failed_.load() && file.ok(); ++b) {
      Band& band = bands_[b];
      while (!band.ready.load(std::memory_order_acquire) && !failed_.load()) {
        if (!CompressNext(own)) news_.Wait(kWaitMilliseconds);
      }
      if (failed_.load()) break;
      adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
      idat.Append(band.data.data(), band.data.size());
      std::vector<std::uint8_t>().swap(band.data);
    }
    stop_.store(true);
    workers.Join();
    if (failed_.load() || workers.failed()) return false;
    std::uint8_t trailer[4];
    PutBigEndian(static_cast<std::uint32_t>(adler), trailer);
    idat.Append(trailer, 4);
    idat.Flush();
    return true;
  }

 private:
  void Work() {
    try {
      BandDeflater deflater(image_, level_);
      while (!stop_.load() && CompressNext(deflater)) {
      }
    } catch (const std::bad_alloc&) {  // the deflater's buffers
      Fail();
    }
  }

  // Takes the next band no thread has taken; false when none is left.
  bool CompressNext(BandDeflater& deflater) {
    const int b = next_.fetch_add(1);
    if (b >= bandCount_) return false;
    const int first = b * rowsPerBand_;
    const int end = std::min(first + rowsPerBand_, image_.height);
    bool compressed = false;
    try {
      compressed = deflater.Compress(first, end, bands_[b]);
    } catch (const std::bad_alloc&) {
    }
    if (!compressed) {
      Fail();
      return false;
    }
    bands_[b].ready.store(true, std::memory_order_release);
    news_.Notify();
    return true;
  }

  void Fail() {
    failed_.store(true);
    stop_.store(true);
    news_.Notify();
  }

  // The zlib header's second byte: the level class, and the check that makes
  // the two bytes a multiple of 31.
  std::uint8_t HeaderLevelByte() const {
    const unsigned levelClass = level_ < 2 ? 0 : level_ < 6 ? 1 : level_ == 6 ? 2 : 3;
    const unsigned header = 0x7800u | (levelClass << 6);
    return static_cast<std::uint8_t>((header + 31 - header % 31) & 0xFF);
  }

  const Image& image_;
  int level_;
  int rowsPerBand_ = 1;
  int bandCount_ = 0;
  std::unique_ptr<Band[]> bands_;
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  platform::WorkerSignal news_;
};

}  // namespace

bool WritePng(std::FILE* file, const Image& image, int level, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || (image.channels != 1 && image.channels != 3 && image.channels != 4)) {
    error = WriteFailure("PNG", "the image has no pixels");
    return false;
  }
  level = std::clamp(level, kFastestPngLevel, kSmallestPngLevel);
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::uint8_t header[13];
  PutBigEndian(static_cast<std::uint32_t>(image.width), header);
  PutBigEndian(static_cast<std::uint32_t>(image.height), header + 4);
  header[8] = 8;  // bits per sample
  header[9] = image.channels == 4 ? 6 : image.channels == 3 ? 2 : 0;  // RGBA, RGB, gray
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced

  ChunkFile out(file);
  out.Write(kSignature, sizeof kSignature);
  out.Chunk("IHDR", header, sizeof header);
  IdatStream idat(out);
  BandWriter bands(image, level);
  const bool compressed = bands.Write(idat, out);
  out.Chunk("IEND", nullptr, 0);
  if (!compressed && out.ok()) {
    errno = 0;
    error = WriteFailure("PNG", "out of memory");
    return false;
  }
  if (!out.ok()) {
    errno = out.failedErrno();
    error = WriteFailure("PNG", "Write Error");
    return false;
  }
  return true;
}

}  // namespace corvane::hostapp
