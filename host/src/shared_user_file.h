#pragma once

#include <cstddef>
#include <string>

#include "platform/text_file.h"

/// A per-user file that the main window reads and writes back while another
/// instance of the program, or the user by hand, may change it too. It
/// remembers the file as this window last read or wrote it, so that a save
/// can tell whether the file has changed elsewhere since.
class SharedUserFile {
 public:
  explicit SharedUserFile(std::string path = "");

  /// The file that this window's saves go to.
  const std::string& Path() const { return path_; }

  /// The file as it is now becomes the one this window knows: after this
  /// window has read it or written it.
  void Remember();

  /// True when the file is not as this window knows it: other bytes, or
  /// gone, or there now where it was missing.
  bool ChangedElsewhere() const;

  /// The first free name beside the file: "name (2).ext", "name (3).ext"...
  std::string FreeNameBeside() const;

  /// This window's saves go to `path` from now on, the file there (or its
  /// absence) taken as this window finds it.
  void MoveTo(std::string path);

 private:
  struct Look {
    platform::ReadFailure failure = platform::ReadFailure::kCannotOpen;
    std::size_t hash = 0;
    bool operator==(const Look& other) const {
      return failure == other.failure && hash == other.hash;
    }
  };
  Look LookAt() const;

  std::string path_;
  Look known_;
};
