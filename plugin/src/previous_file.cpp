/*
 * Records what exists at a path before a conversion overwrites it, then puts it back. Keep sorts
 * the entry into absent, symbolic link, regular file or something else, and stores a link's text
 * or a file's bytes. Restore acts on the kind and content that Keep left. On a fresh object the
 * kind is Untouchable, so Restore does nothing and returns true.
 */
#include "previous_file.h"

#include <cstdint>

#include "platform/file_system.h"
#include "platform/text_file.h"

namespace {

// A real project file is a few hundred KB; a larger one is not held in
// memory to be put back.
constexpr std::uint64_t kMaxKeptBytes = 64 * 1024 * 1024;

}  // namespace

bool PreviousFile::Keep(const std::string& filePath, std::string& failure) {
  path = filePath;
  content.clear();
  if (platform::ProbeEntry(path) == platform::EntryState::Missing) {
    kind = Kind::Nothing;
    return true;
  }
  std::string reason;
  if (platform::IsSymbolicLink(path)) {
    kind = Kind::Link;
    if (platform::ReadLink(path, content)) return true;
  } else {
    kind = Kind::File;
    const platform::ReadFailure read = platform::ReadRegularFile(path, kMaxKeptBytes, content);
    if (read == platform::ReadFailure::kNone) return true;
    // A path that is neither a link nor a regular file counts as kept, and Restore leaves it
    // alone.
    if (read == platform::ReadFailure::kNotRegularFile) {
      kind = Kind::Untouchable;
      return true;
    }
    reason = platform::ReadRefusalReason(read, kMaxKeptBytes);
  }
  failure = "The file '" + path + "', which the conversion would replace, could not be kept" +
            (reason.empty() ? "." : ": it is " + reason + ".");
  return false;
}

bool PreviousFile::Restore() const {
  switch (kind) {
    case Kind::Nothing:
      return platform::RemoveEntry(path);
    case Kind::File:
      return platform::ReplaceFile(path, content);
    case Kind::Link:
      return platform::MakeLink(content, path) == 0;
    case Kind::Untouchable:
      break;
  }
  return true;
}
