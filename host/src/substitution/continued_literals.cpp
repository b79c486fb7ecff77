#include "continued_literals.h"

#include <array>

#include "line_breaks.h"

namespace {

using ByteSet = std::array<bool, 256>;

ByteSet SetOf(std::string_view bytes) {
  ByteSet set{};
  for (char byte : bytes) set[static_cast<unsigned char>(byte)] = true;
  return set;
}

}  // namespace

bool ContinuedLiterals::LineBeginsInside(size_t lineBreak) {
  // The backslash in front of the line break joins the lines, so reading
  // passes over the line break and stops at the first byte behind it (or
  // behind the piece of text that began in front of it).
  for (;;) {
    position_ = Significant(NextThatMatters(position_));
    if (position_ >= lineBreak) break;
    position_ = Step(position_);
  }
  return state_ == State::kString || state_ == State::kCharacter;
}

// The first position at or behind `position` whose byte can change the state
// or join two lines; the bytes in front of it are read over at once.
size_t ContinuedLiterals::NextThatMatters(size_t position) const {
  // By state, in the order of State: in code a constant or comment opens, a
  // constant closes or its line ends, a line comment's line ends, a block
  // comment closes; and a backslash may join two lines anywhere.
  static const std::array<ByteSet, 5> kMatters = {SetOf("\"'/\\"), SetOf("\"\\\r\n"),
                                                  SetOf("'\\\r\n"), SetOf("\\\r\n"), SetOf("*\\")};
  const ByteSet& matters = kMatters[static_cast<size_t>(state_)];
  while (position < text_.size() && !matters[static_cast<unsigned char>(text_[position])]) {
    ++position;
  }
  return position;
}

// The first position at or behind `position` that holds neither an ignored
// byte nor a backslash that joins two lines (with its line break).
size_t ContinuedLiterals::Significant(size_t position) const {
  while (position < text_.size()) {
    if (text_[position] == ignored_) {
      ++position;
    } else if (const size_t splice = SpliceLength(position)) {
      position += splice;
    } else {
      break;
    }
  }
  return position;
}

// Length of a backslash at `position` that joins two lines, with the blanks
// behind it and the line break; 0 for anything else.
size_t ContinuedLiterals::SpliceLength(size_t position) const {
  if (text_[position] != '\\') return 0;
  size_t end = position + 1;
  while (end < text_.size() && (text_[end] == ' ' || text_[end] == '\t')) ++end;
  if (end == text_.size() || !IsLineSeparator(text_[end])) return 0;
  return end + LineBreakLength(text_, end) - position;
}

// Reads the byte at `position` (and the one behind it, where the two belong
// together) and returns where reading goes on.
size_t ContinuedLiterals::Step(size_t position) {
  const char c = text_[position];
  size_t next = Significant(position + 1);
  switch (state_) {
    case State::kCode:
      if (c == '"') {
        state_ = State::kString;
      } else if (c == '\'') {
        state_ = State::kCharacter;
      } else if (c == '/' && (IsAt(next, '/') || IsAt(next, '*'))) {
        state_ = text_[next] == '/' ? State::kLineComment : State::kBlockComment;
        next = Significant(next + 1);
      }
      break;
    case State::kString:
    case State::kCharacter:
      if (c == '\\' && next < text_.size()) {
        next = Significant(next + 1);  // an escape takes the byte behind it
      } else if (c == (state_ == State::kString ? '"' : '\'') || IsLineSeparator(c)) {
        state_ = State::kCode;
      }
      break;
    case State::kLineComment:
      if (IsLineSeparator(c)) state_ = State::kCode;
      break;
    case State::kBlockComment:
      if (c == '*' && IsAt(next, '/')) {
        state_ = State::kCode;
        next = Significant(next + 1);
      }
      break;
  }
  return next;
}
