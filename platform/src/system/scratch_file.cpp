#include "platform/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "file_writing.h"

namespace platform {
namespace {

constexpr std::uint64_t kPieceBytes = 1 << 20;

}  // namespace

// The name goes as soon as the file is made; a signal that would end the
// process in between waits until it has gone.
ScratchFile::ScratchFile(const std::string& folder) {
  internal::EndingSignalsHeld held;
  std::string path = folder + "/.varnock-XXXXXX";
  descriptor_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (descriptor_ >= 0 && ::unlink(path.c_str()) != 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

ScratchFile::~ScratchFile() {
  if (IsOpen()) ::close(descriptor_);
}

bool ScratchFile::Append(const std::string& bytes) {
  if (!IsOpen()) return false;
  for (size_t written = 0; written < bytes.size();) {
    ssize_t count = ::pwrite(descriptor_, bytes.data() + written, bytes.size() - written,
                             static_cast<off_t>(size_ + written));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // What was written lies past the end that counts; its space is freed.
      static_cast<void>(::ftruncate(descriptor_, static_cast<off_t>(size_)) == 0);
      return false;
    }
    written += static_cast<size_t>(count);
  }
  size_ += bytes.size();
  return true;
}

bool ScratchFile::ReadBack(const std::function<bool(const std::string& piece)>& take) const {
  std::string piece;
  for (std::uint64_t offset = 0; offset < size_;) {
    piece.resize(static_cast<size_t>(std::min(kPieceBytes, size_ - offset)));
    ssize_t count = ::pread(descriptor_, piece.data(), piece.size(), static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    piece.resize(static_cast<size_t>(count));
    if (!take(piece)) return false;
    offset += piece.size();
  }
  return true;
}

}  // namespace platform
