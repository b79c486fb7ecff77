#pragma once

#include <cstddef>
#include <string_view>

/// Reads a C text from its start as the compiler does, lines that a
/// backslash ends joined to the next, and tells for line breaks asked about
/// in increasing order whether the line behind one begins inside a string or
/// character constant. A constant that no quote closes ends with its line.
/// Bytes equal to `ignored` (the comment mark) count for nothing.
class ContinuedLiterals {
 public:
  ContinuedLiterals(std::string_view text, char ignored) : text_(text), ignored_(ignored) {}

  /// Whether the line behind the line break at `lineBreak`, one that ends a
  /// line continued by a backslash (EndsContinuedLine) and lies behind every
  /// line break asked about before, begins inside a constant.
  bool LineBeginsInside(size_t lineBreak);

 private:
  // NextThatMatters keeps a set of bytes for each state, in this order.
  enum class State { kCode, kString, kCharacter, kLineComment, kBlockComment };

  size_t NextThatMatters(size_t position) const;
  size_t Significant(size_t position) const;
  size_t SpliceLength(size_t position) const;
  bool IsAt(size_t position, char c) const {
    return position < text_.size() && text_[position] == c;
  }
  size_t Step(size_t position);

  std::string_view text_;
  char ignored_;
  size_t position_ = 0;  // where the reading goes on
  State state_ = State::kCode;
};
