/*
 * File helpers for tests, built on boost::filesystem and standard streams. They write exact bytes
 * with parent folders created, read a whole file as "" when it cannot be opened, test existence
 * without following links, and snapshot a folder tree as path-to-text pairs, so that two snapshots
 * can be compared to find a change.
 */
#include "test_support/files.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

void WriteFile(const std::string& path, const std::string& content) {
  boost::filesystem::path parent = boost::filesystem::path(path).parent_path();
  // A bare file name has an empty parent; create_directories throws if a folder cannot be made.
  if (!parent.empty()) boost::filesystem::create_directories(parent);
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream << content;
  // The stream is checked after writing, so a failed open or short write throws instead of leaving
  // a partial file unnoticed.
  if (!stream) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  // A stream that failed to open yields no characters, hence "".
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
  boost::system::error_code error;
  // symlink_status does not follow links, so a dangling link counts as existing; any error gives
  // false rather than an exception.
  return boost::filesystem::exists(boost::filesystem::symlink_status(path, error));
}

std::map<std::string, std::string> EntriesBelow(const std::string& folder) {
  namespace fs = boost::filesystem;
  std::map<std::string, std::string> entries;
  // Links to folders are recorded by their text, not descended into.
  for (fs::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
    const std::string path = entry->path().string();
    const fs::file_status status = entry->symlink_status();
    // Value is decimal permission bits, a space, then content: a file with mode 0644 holding "hi"
    // maps to "420 hi".
    entries[path] = std::to_string(static_cast<int>(status.permissions())) + " " +
                    (fs::is_symlink(status)     ? fs::read_symlink(path).string()
                     : fs::is_directory(status) ? ""
                                                : ReadFile(path));
  }
  return entries;
}

}  // namespace test_support
