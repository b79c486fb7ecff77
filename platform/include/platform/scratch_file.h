#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/export.h"

namespace platform {

/// A file without a name, for text that grows too large to hold in memory:
/// the system frees it when it is closed, however the process ends, and only
/// this object can reach it.
class PLATFORM_EXPORT ScratchFile {
 public:
  /// Opens a new file in `folder`; IsOpen() is false when the folder takes
  /// none.
  explicit ScratchFile(const std::string& folder);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }

  /// Adds `bytes` at the end; false, with the file as it was, when they
  /// cannot all be written (a full disk, say) or the file is not open.
  bool Append(const std::string& bytes);

  /// Hands every byte, in order and in pieces of at most a megabyte, to
  /// `take`; false when a read fails or `take` returns false.
  bool ReadBack(const std::function<bool(const std::string& piece)>& take) const;

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace platform
