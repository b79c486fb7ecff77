/*
 * Finds where any alternative of a required text begins by scanning with memchr for the bytes
 * allowed at each alternative's rarest place, then checking the whole fixed text around each hit.
 * Each alternative and each byte keep their last result, so while calls ask for nondecreasing
 * `from` a result still at or behind `from` is reused instead of searched again. Next takes the
 * smallest place over all alternatives.
 */
#include "required_text_finder.h"

#include <cstring>

namespace {

constexpr size_t npos = std::string::npos;

size_t CountOf(const std::string& bytes, const ByteCounts& counts) {
  size_t count = 0;
  for (char byte : bytes) count += counts[static_cast<unsigned char>(byte)];
  return count;
}

// The offset of the place of `fixed` whose bytes occur least often in a text
// with `counts`.
size_t RarestOffset(const FixedText& fixed, const ByteCounts& counts) {
  size_t rarest = 0;
  for (size_t offset = 1; offset < fixed.size(); ++offset) {
    // CountOf sums the counts of every byte allowed at a place, so "aA" with a=10, A=2 costs 12;
    // on a tie the earlier offset stays.
    if (CountOf(fixed[offset], counts) < CountOf(fixed[rarest], counts)) rarest = offset;
  }
  return rarest;
}

}  // namespace

RequiredTextFinder::RequiredTextFinder(const std::string& text, const RequiredText& required,
                                       const ByteCounts& counts)
    : text_(text) {
  for (const FixedText& fixed : required.alternatives) {
    Alternative alternative{&fixed, RarestOffset(fixed, counts), {}, npos, false};
    for (char byte : fixed[alternative.anchor]) alternative.bytes.push_back({byte, npos, false});
    alternatives_.push_back(alternative);
  }
}

size_t RequiredTextFinder::Cost(const RequiredText& required, const ByteCounts& counts) {
  size_t cost = 0;
  for (const FixedText& fixed : required.alternatives) {
    cost += CountOf(fixed[RarestOffset(fixed, counts)], counts);
  }
  return cost;
}

size_t RequiredTextFinder::Next(size_t from) {
  size_t first = npos;
  for (Alternative& alternative : alternatives_) first = std::min(first, NextOf(alternative, from));
  return first;
}

size_t RequiredTextFinder::NextOf(Alternative& alternative, size_t from) {
  // A kept result still at or behind `from` is the answer; npos stays final because later calls
  // never ask for a smaller `from`.
  if (alternative.searched && (alternative.next == npos || alternative.next >= from)) {
    return alternative.next;
  }
  alternative.searched = true;
  // A text starting at or behind `from` has its anchor byte at or behind from + anchor.
  for (size_t scan = from + alternative.anchor;;) {
    size_t found = npos;
    for (ByteSearch& search : alternative.bytes) found = std::min(found, NextByte(search, scan));
    if (found == npos) return alternative.next = npos;
    // Found is at least from + anchor, so this never wraps below `from`.
    const size_t at = found - alternative.anchor;
    if (HoldsAt(*alternative.text, at)) return alternative.next = at;
    // On a failed check, resume one past the anchor byte just tried.
    scan = found + 1;
  }
}

size_t RequiredTextFinder::NextByte(ByteSearch& search, size_t from) const {
  if (search.searched && (search.next == npos || search.next >= from)) return search.next;
  search.searched = true;
  if (from >= text_.size()) return search.next = npos;
  const void* found = std::memchr(text_.data() + from, search.byte, text_.size() - from);
  return search.next = found ? static_cast<const char*>(found) - text_.data() : npos;
}

bool RequiredTextFinder::HoldsAt(const FixedText& fixed, size_t at) const {
  // A text running past the end cannot occur there.
  if (at + fixed.size() > text_.size()) return false;
  for (size_t offset = 0; offset < fixed.size(); ++offset) {
    const std::string& bytes = fixed[offset];
    const char byte = text_[at + offset];
    if (bytes.size() == 1 ? bytes[0] != byte : bytes.find(byte) == npos) return false;
  }
  return true;
}
