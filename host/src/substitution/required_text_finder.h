#pragma once

#include <string>
#include <vector>

#include "required_text.h"
#include "text_helpers.h"

/// Finds where a RequiredText occurs in a text, for places asked in
/// increasing order: each alternative is looked for by its rarest bytes
/// (as `counts` of the text, or of one much like it, tell), and no byte is
/// searched twice.
class RequiredTextFinder {
 public:
  /// `text` must outlive the finder.
  RequiredTextFinder(const std::string& text, const RequiredText& required,
                     const ByteCounts& counts);

  /// The first place at or behind `from` where one of the alternatives
  /// begins; npos when none does. `from` lies at or behind the `from` of
  /// every call before.
  size_t Next(size_t from);

  /// How many places of a text with `counts` a search for `required` looks
  /// at, about.
  static size_t Cost(const RequiredText& required, const ByteCounts& counts);

 private:
  // The next place of one byte, at or behind the places asked before.
  struct ByteSearch {
    char byte;
    size_t next;
    bool searched;
  };
  struct Alternative {
    const FixedText* text;
    size_t anchor;  // the offset within the text of the byte looked for
    std::vector<ByteSearch> bytes;
    size_t next;  // the place found for the last `from`, or npos
    bool searched;
  };

  size_t NextOf(Alternative& alternative, size_t from);
  size_t NextByte(ByteSearch& search, size_t from) const;
  bool HoldsAt(const FixedText& fixed, size_t at) const;

  const std::string& text_;
  std::vector<Alternative> alternatives_;
};
