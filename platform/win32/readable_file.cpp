/*
 * Opens an existing disk file for reading, records its size, and reads ranges at explicit offsets.
 * Close releases the handle and resets the size, and ReadAt returns how many bytes it got.
 */
#include <windows.h>

#include "corvane/platform/readable_file.h"

namespace corvane::platform {

bool ReadableFile::Open(const std::string& path) {
  Close();
  // The sharing flags let others read, write or delete the file while it is open here.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // Disk files only: never a device (CON, NUL, COM1) or a pipe.
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  size_ = static_cast<uint64_t>(size.QuadPart);
  return true;
}

void ReadableFile::Close() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  size_ = 0;
}

// Each read names its own offset, so results do not depend on earlier reads; a closed file returns
// 0.
size_t ReadableFile::ReadAt(uint64_t offset, void* buffer, size_t size) const {
  if (handle_ == kNoHandle) return 0;
  size_t done = 0;
  while (done < size) {
    const uint64_t position = offset + done;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const size_t left = size - done;
    // Chunks are capped at 1 GiB to fit a DWORD count: a 3 GiB request takes three reads.
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD read = 0;
    // An error or end of file stops early, and the bytes read so far are returned.
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), static_cast<char*>(buffer) + done, chunk, &read, &at) ||
        read == 0)
      break;
    done += read;
  }
  return done;
}

}  // namespace corvane::platform
