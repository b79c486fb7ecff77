#pragma once

// Writing files so that nothing is lost, for ReplaceFile, RewriteFile and
// CopyFile: the temporary file beside a target, the writing of a file over
// itself, and the removal of a half-written file when a signal ends the
// process.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/text_file.h"
#include "reached_path.h"

namespace platform::internal {

/// Writes all of `size` bytes at `data`; false on a write error (errno set).
bool WriteAll(int descriptor, const char* data, size_t size);

/// Notes that a writer replaced the entry at `path` (a link, a second name of
/// a file, a pipe, socket or device) by a file of its own, for
/// TakeReplacedNames().
void RecordReplacedName(const std::string& path);

/// True for an entry that a file of the program's own replaces rather than
/// writes: anything but a regular file with one name (a folder excepted,
/// which is never replaced).
bool IsSharedOrSpecial(const struct stat& status);

/// Writes `content` as the new bytes of the open file `descriptor` without
/// replacing the file, so that its links, owner and attributes stay. The space
/// is made sure of first, and the part beyond the old end is written before
/// the old bytes are touched: when the disk is full or the file would pass the
/// size limit, the call fails with the old bytes whole. False on failure.
bool OverwriteInPlace(int descriptor, const std::string& content);

/// The new bytes of a file: one string, or pieces handed over in order.
class NewContent {
 public:
  explicit NewContent(const std::string& whole) : whole_(&whole) {}
  explicit NewContent(const ContentPieces& pieces) : pieces_(&pieces) {}

  /// Writes every byte at the descriptor's offset; false on failure (errno
  /// set when a write failed).
  bool WriteTo(int descriptor) const;

  /// Every byte at once: the string itself, or the pieces gathered into
  /// `storage`; null when a piece cannot be had.
  const std::string* Whole(std::string& storage) const;

 private:
  const std::string* whole_ = nullptr;
  const ContentPieces* pieces_ = nullptr;
};

/// ReplaceFile() and ReplaceFileInPieces() (see platform/text_file.h), or
/// with `keepNames` RewriteFile().
bool ReplaceContent(const std::string& path, const NewContent& content, bool flush, bool keepNames);

/// Marks the entry `name` in `folder` as a file being written, to be removed
/// should a signal end the process before UnmarkUnfinished(); one file at a
/// time, and `folder` open until then. Call both while an EndingSignalsHeld
/// lives.
void MarkUnfinished(int folder, const std::string& name);
void UnmarkUnfinished();

/// While one lives, a signal that ends the process waits; it takes effect as
/// the last one goes, after the file marked unfinished then has been removed.
/// Held around creating a file and marking it, and around finishing it and
/// taking the mark off, it leaves no moment at which a signal would leave the
/// file behind; held around writing a file over itself, none at which the
/// file is half old and half new.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

/// A new file ".varnock-" and six random characters beside a target, for its
/// new version. Removed again (also by a signal that ends the process) unless
/// Commit() renamed it onto the target.
class TemporaryFile {
 public:
  /// Creates the file in the folder of `target`, which must outlive it;
  /// Descriptor() is negative (errno set) when it cannot be created there.
  explicit TemporaryFile(const ReachedPath& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }

  /// Flushes the file to disk (unless `flush` is false), closes it and
  /// renames it onto the target; false (errno set, the temporary removed) on
  /// any failure.
  bool Commit(bool flush = true);

 private:
  void Discard();

  const ReachedPath& target_;
  std::string name_;  // of the temporary, in the target's folder
  int descriptor_ = -1;
};

}  // namespace platform::internal
