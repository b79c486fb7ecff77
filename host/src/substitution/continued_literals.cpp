#include "continued_literals.h"

#include "line_breaks.h"

bool ContinuedLiterals::LineBeginsInside(size_t lineBreak) {
  // The backslash in front of the line break joins the lines, so reading
  // passes over the line break and stops at the first byte behind it (or
  // behind the piece of text that began in front of it).
  for (position_ = Significant(position_); position_ < lineBreak;) position_ = Step(position_);
  return state_ == State::kString || state_ == State::kCharacter;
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
