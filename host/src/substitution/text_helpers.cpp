/*
 * Small text helpers: splitting on one delimiter, dropping empty pieces, the last name of a path,
 * and a table of how often each byte value occurs in a text.
 */
#include "text_helpers.h"

#include <algorithm>

#include "platform/path.h"

std::vector<std::string> SplitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // A trailing delimiter adds no empty last piece and an empty text gives none: "a,,b," yields
  // "a", "", "b".
  while (start < text.size()) {
    size_t end = text.find(delimiter, start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::vector<std::string> RemoveEmptyStrings(std::vector<std::string> strings) {
  strings.erase(std::remove_if(strings.begin(), strings.end(),
                               [](const std::string& s) { return s.empty(); }),
                strings.end());
  return strings;
}

std::string BaseName(const std::string& path) {
  // One trailing "/" is dropped first, so "src/lib/" names "lib".
  const bool closed = !path.empty() && path.back() == '/';
  return platform::AfterLastSeparator(closed ? path.substr(0, path.size() - 1) : path);
}

ByteCounts CountBytes(const std::string& text) {
  // Four tables, so that a run of one byte, such as the blanks that align
  // generated headers, does not wait on a single counter.
  std::array<ByteCounts, 4> partial{};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t at = 0;
  for (; at + 4 <= text.size(); at += 4) {
    ++partial[0][bytes[at]];
    ++partial[1][bytes[at + 1]];
    ++partial[2][bytes[at + 2]];
    ++partial[3][bytes[at + 3]];
  }
  // The last one to three bytes, which do not fill a group of four, all go to the first table.
  for (; at < text.size(); ++at) ++partial[0][bytes[at]];
  ByteCounts counts{};
  for (size_t byte = 0; byte < counts.size(); ++byte) {
    // The four tables are summed byte by byte.
    counts[byte] = partial[0][byte] + partial[1][byte] + partial[2][byte] + partial[3][byte];
  }
  return counts;
}
