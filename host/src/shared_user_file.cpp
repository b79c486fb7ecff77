#include "shared_user_file.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/file_system.h"
#include "platform/path.h"

namespace {

// No settings or rules file is read beyond this size.
constexpr std::uint64_t kMaxBytes = 64 * 1024 * 1024;

}  // namespace

SharedUserFile::SharedUserFile(std::string path) : path_(std::move(path)) {}

void SharedUserFile::Remember() { known_ = LookAt(); }

bool SharedUserFile::ChangedElsewhere() const { return !(LookAt() == known_); }

// The number goes before the name's extension: "Varnock (2).xml".
std::string SharedUserFile::FreeNameBeside() const {
  const size_t nameStart = platform::NameStart(path_);
  size_t dot = path_.rfind('.');
  if (dot == std::string::npos || dot < nameStart) dot = path_.size();
  const std::string start = path_.substr(0, dot);
  const std::string extension = path_.substr(dot);
  for (int number = 2;; ++number) {
    std::string candidate = start + " (" + std::to_string(number) + ")" + extension;
    // A name whose state cannot be read ends the search too: nothing can
    // be written there, and the save says so.
    if (platform::ProbeEntry(candidate) != platform::EntryState::Present) return candidate;
  }
}

void SharedUserFile::MoveTo(std::string path) {
  path_ = std::move(path);
  Remember();
}

// The bytes are kept as a hash: the file is compared, not restored.
SharedUserFile::Look SharedUserFile::LookAt() const {
  std::string content;
  Look look;
  look.failure = platform::ReadRegularFile(path_, kMaxBytes, content);
  look.hash = std::hash<std::string>()(content);
  return look;
}
