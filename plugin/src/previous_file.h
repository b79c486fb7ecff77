#pragma once

#include <string>

/// What stood at a name before a conversion wrote there, so that a
/// conversion that fails after writing it can put it back.
class PreviousFile {
 public:
  /// Keeps what stands at `path`: a file's bytes, a link's text, or that
  /// nothing is there. False, with `failure` saying why, for a file that
  /// cannot be read or is too large to keep in memory; anything else there
  /// (a folder, a pipe) no writer replaces, so there is nothing to keep.
  bool Keep(const std::string& path, std::string& failure);

  /// Puts back what was kept: the file's bytes (through a temporary file, so
  /// that it keeps its permissions), the link, or no entry where there was
  /// none. False when that fails.
  bool Restore() const;

 private:
  enum class Kind { Nothing, File, Link, Untouchable };

  std::string path;
  Kind kind = Kind::Untouchable;
  std::string content;  ///< a file's bytes or a link's text
};
