#pragma once

#include <map>
#include <string>

namespace test_support {

/// Writes `content` as the file's exact bytes, creating missing folders.
void WriteFile(const std::string& path, const std::string& content);

/// The file's exact bytes; "" when it cannot be read.
std::string ReadFile(const std::string& path);

bool Exists(const std::string& path);

/// Every entry below `folder`, at any depth, by its path: its permission bits
/// and its bytes (a link's text; nothing for a folder), to tell whether
/// anything there changed.
std::map<std::string, std::string> EntriesBelow(const std::string& folder);

}  // namespace test_support
