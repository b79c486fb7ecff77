#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

/// A set of byte values.
using ByteSet = std::bitset<256>;

/// A text of fixed length, each of whose bytes may be any of a few: one
/// string per place, holding the bytes that may stand there. A literal,
/// with both cases of a letter where the expression ignores case.
using FixedText = std::vector<std::string>;

/// Text that every match of an expression holds: one of `alternatives`,
/// at a place that the match reaches from its start over bytes of `before`
/// alone.
struct RequiredText {
  std::vector<FixedText> alternatives;
  ByteSet before;
};

/// The texts that every match of `expression` (one that IsSelfContained
/// accepts) holds, in the order in which they lie in a match; each byte set
/// holds at least the bytes the expression lets stand there, as the
/// expression library reads it. Empty when none can be told: for an
/// expression that can match without any fixed text, or one this reading
/// does not follow.
std::vector<RequiredText> RequiredTexts(std::string_view expression);
