#include "required_text.h"

#include <boost/regex.hpp>
#include <cctype>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "expression_syntax.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// A fixed text whose bytes may each be one of at most this many bytes is
// worth looking for; sets such as \w or "." are not.
constexpr size_t kMaxFixedBytes = 4;
// Bounds that keep the texts of alternations and their concatenations small.
constexpr size_t kMaxAlternatives = 16;
constexpr size_t kMaxLength = 64;

// The modifiers that widen what an item matches. One that an expression
// switches on stays on to the end of its group, even where the expression
// switches it off again: the sets read then hold more bytes, never fewer.
struct Modes {
  bool ignoreCase = false;
  bool dotAll = false;
};

ByteSet AllBytes() { return ByteSet().set(); }

// The bytes that `item`, an expression that matches one byte, matches as the
// expression library reads it in `modes`. Each distinct item is read once
// per process: the library compiles it and tries it on every byte.
ByteSet BytesMatchedBy(const std::string& item, Modes modes) {
  const std::string flags = std::string(modes.ignoreCase ? "i" : "") + (modes.dotAll ? "s" : "");
  const std::string expression = "(?" + flags + ":" + item + ")";
  static std::mutex mutex;
  static std::map<std::string, ByteSet> known;
  const std::string key = std::locale().name() + '\n' + expression;
  const std::lock_guard<std::mutex> lock(mutex);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  ByteSet bytes;
  try {
    const boost::regex compiled(expression, boost::regex::perl);
    for (int byte = 0; byte < 256; ++byte) {
      bytes[byte] = boost::regex_match(std::string(1, static_cast<char>(byte)), compiled,
                                       boost::match_not_dot_newline);
    }
  } catch (const std::exception&) {
    bytes = AllBytes();
  }
  return known.emplace(key, bytes).first->second;
}

using Texts = std::vector<FixedText>;

// Every text of `first` followed by every text of `second`; none when there
// would be too many or too long ones.
std::optional<Texts> Joined(const Texts& first, const Texts& second) {
  if (first.size() * second.size() > kMaxAlternatives) return std::nullopt;
  Texts joined;
  for (const FixedText& head : first) {
    for (const FixedText& tail : second) {
      if (head.size() + tail.size() > kMaxLength) return std::nullopt;
      joined.push_back(head);
      joined.back().insert(joined.back().end(), tail.begin(), tail.end());
    }
  }
  return joined;
}

bool NoneEmpty(const Texts& texts) {
  for (const FixedText& text : texts) {
    if (text.empty()) return false;
  }
  return true;
}

size_t ShortestLength(const RequiredText& required) {
  size_t shortest = kMaxLength;
  for (const FixedText& text : required.alternatives) shortest = std::min(shortest, text.size());
  return shortest;
}

// Of two texts a match must hold, the one whose place tells more: one that
// lies on the line where the match starts, then the longer one.
bool Better(const RequiredText& one, const RequiredText& other) {
  if (one.before['\n'] != other.before['\n']) return !one.before['\n'];
  return ShortestLength(one) > ShortestLength(other);
}

// What is known of a part of an expression: the bytes its matches may
// consume, the texts it always matches exactly one of (when few and short
// enough), and the texts its every match holds, in order.
struct Part {
  ByteSet consumes;
  std::optional<Texts> exactly;
  std::vector<RequiredText> required;
};

Part ZeroWidth() { return Part{ByteSet(), Texts{FixedText{}}, {}}; }

Part OneByte(const ByteSet& bytes) {
  Part part{bytes, std::nullopt, {}};
  if (bytes.count() > kMaxFixedBytes) return part;
  std::string place;
  for (size_t byte = 0; byte < bytes.size(); ++byte) {
    if (bytes[byte]) place += static_cast<char>(byte);
  }
  part.exactly = Texts{FixedText{place}};
  return part;
}

Part AnyText() { return Part{AllBytes(), std::nullopt, {}}; }

// The texts that a part's every match holds, its exact texts among them.
std::vector<RequiredText> RequiredOf(const Part& part) {
  if (!part.exactly) return part.required;
  if (!NoneEmpty(*part.exactly)) return {};
  return {RequiredText{*part.exactly, ByteSet()}};
}

// A part matched `minimum` or more times.
Part Repeated(const Part& part, size_t minimum) {
  return Part{part.consumes, std::nullopt,
              minimum > 0 ? RequiredOf(part) : std::vector<RequiredText>{}};
}

// One part of several alternatives.
Part Either(const std::vector<Part>& branches) {
  Part either{ByteSet(), Texts{}, {}};
  RequiredText required;
  bool eachRequires = true;
  for (const Part& branch : branches) {
    either.consumes |= branch.consumes;
    if (either.exactly && branch.exactly &&
        either.exactly->size() + branch.exactly->size() <= kMaxAlternatives) {
      either.exactly->insert(either.exactly->end(), branch.exactly->begin(), branch.exactly->end());
    } else {
      either.exactly.reset();
    }
    const std::vector<RequiredText> texts = RequiredOf(branch);
    if (texts.empty()) {
      eachRequires = false;
      continue;
    }
    const RequiredText* best = &texts.front();
    for (const RequiredText& text : texts) best = Better(text, *best) ? &text : best;
    required.alternatives.insert(required.alternatives.end(), best->alternatives.begin(),
                                 best->alternatives.end());
    required.before |= best->before;
  }
  if (eachRequires && required.alternatives.size() <= kMaxAlternatives) {
    either.required.push_back(required);
  }
  return either;
}

// Puts the parts of a sequence together: runs of parts with exact texts
// become one longer text, which the parts in front of it reach over the
// bytes they consume.
class SequenceBuilder {
 public:
  void Add(const Part& part) {
    if (part.exactly) {
      AddExact(*part.exactly);
    } else {
      CloseRun();
      for (const RequiredText& text : part.required) {
        sequence_.required.push_back({text.alternatives, text.before | sequence_.consumes});
      }
      sequence_.exactly.reset();
    }
    sequence_.consumes |= part.consumes;
  }

  Part Finish() {
    CloseRun();
    return sequence_;
  }

 private:
  void AddExact(const Texts& texts) {
    if (sequence_.exactly) sequence_.exactly = Joined(*sequence_.exactly, texts);
    std::optional<Texts> joined = run_ ? Joined(*run_, texts) : std::nullopt;
    if (!joined) {
      CloseRun();
      joined = texts;
      runBefore_ = sequence_.consumes;
    }
    run_ = joined;
  }

  void CloseRun() {
    if (run_ && NoneEmpty(*run_)) sequence_.required.push_back({*run_, runBefore_});
    run_.reset();
  }

  Part sequence_{ByteSet(), Texts{FixedText{}}, {}};
  std::optional<Texts> run_;
  ByteSet runBefore_;
};

// Reads an expression that IsSelfContained accepts, item by item, into
// what is known of its matches.
class ExpressionReader {
 public:
  explicit ExpressionReader(std::string_view expression) : expression_(expression) {}

  std::vector<RequiredText> Read() {
    Modes modes;
    const Part whole = Alternation(modes);
    if (failed_ || at_ != expression_.size()) return {};
    return RequiredOf(whole);
  }

 private:
  bool AtEnd() const { return at_ >= expression_.size(); }
  char Peek(size_t ahead = 0) const {
    return at_ + ahead < expression_.size() ? expression_[at_ + ahead] : '\0';
  }

  Part Alternation(Modes& modes) {
    std::vector<Part> branches = {Sequence(modes)};
    while (!failed_ && Peek() == '|') {
      ++at_;
      branches.push_back(Sequence(modes));
    }
    return branches.size() == 1 ? branches.front() : Either(branches);
  }

  Part Sequence(Modes& modes) {
    SequenceBuilder sequence;
    while (!failed_ && !AtEnd() && Peek() != '|' && Peek() != ')') {
      const Part item = Item(modes);
      sequence.Add(Quantified(item));
    }
    return sequence.Finish();
  }

  Part Item(Modes& modes) {
    const char c = Peek();
    switch (c) {
      case '(':
        return Group(modes);
      case '[': {
        const size_t end = EndOfSet(expression_, at_);
        if (end == npos) return Fail();
        const std::string set(expression_.substr(at_, end + 1 - at_));
        at_ = end + 1;
        return OneByte(BytesMatchedBy(set, modes));
      }
      case '.':
        ++at_;
        return OneByte(BytesMatchedBy(".", modes));
      case '^':
      case '$':
        ++at_;
        return ZeroWidth();
      case '\\':
        return Escape(modes);
      case '*':
      case '+':
      case '?':
      case '{':
        return Fail();
      default:
        ++at_;
        return Literal(c, modes);
    }
  }

  Part Literal(char c, Modes modes) {
    if (!modes.ignoreCase) return OneByte(ByteSet().set(static_cast<unsigned char>(c)));
    static const char digits[] = "0123456789ABCDEF";
    const unsigned byte = static_cast<unsigned char>(c);
    return OneByte(
        BytesMatchedBy(std::string("\\x") + digits[byte >> 4] + digits[byte & 15], modes));
  }

  Part Escape(Modes modes) {
    const char c = Peek(1);
    if (IsAssertionEscape(c)) {
      at_ += 2;
      return ZeroWidth();
    }
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      at_ += 2;
      return Literal(c, modes);
    }
    const size_t start = at_;
    at_ = EscapeEnd();
    if (c == 'R' || c == 'X') return AnyText();  // a line break or a character: one or more bytes
    return OneByte(BytesMatchedBy(std::string(expression_.substr(start, at_ - start)), modes));
  }

  // The end of the escape at at_ whose letter stands behind the backslash.
  size_t EscapeEnd() const {
    const char c = Peek(1);
    size_t end = at_ + 2;
    if ((c == 'x' || c == 'p' || c == 'P') && Peek(2) == '{') {
      const size_t close = expression_.find('}', end);
      return close == npos ? expression_.size() : close + 1;
    }
    if (c == 'c' || c == 'p' || c == 'P') return std::min(end + 1, expression_.size());
    if (c == 'x') {
      while (end < expression_.size() && end < at_ + 4 &&
             std::isxdigit(static_cast<unsigned char>(expression_[end]))) {
        ++end;
      }
    }
    return end;
  }

  Part Group(Modes& modes) {
    ++at_;
    if (Peek() != '?') return Inner(modes);
    const char kind = Peek(1);
    if (kind == ':' || kind == '>') {
      at_ += 2;
      return Inner(modes);
    }
    if (kind == '=' || kind == '!' || (kind == '<' && (Peek(2) == '=' || Peek(2) == '!'))) {
      at_ += kind == '<' ? 3 : 2;
      Inner(modes);  // a look-around matches no text
      return ZeroWidth();
    }
    if (kind == '<' || kind == '\'' || kind == 'P') {
      const size_t close = expression_.find(kind == '\'' ? '\'' : '>', at_ + 2);
      if (close == npos) return Fail();
      at_ = close + 1;
      return Inner(modes);
    }
    return Modifiers(modes);
  }

  // A group of modifiers at at_ (behind "(?"): "(?i)" widens the rest of the
  // enclosing group, "(?i:...)" its own.
  Part Modifiers(Modes& modes) {
    Modes changed = modes;
    bool on = true;
    for (at_ += 1; !AtEnd() && std::string_view("ims-").find(Peek()) != npos; ++at_) {
      on = on && Peek() != '-';
      if (on && Peek() == 'i') changed.ignoreCase = true;
      if (on && Peek() == 's') changed.dotAll = true;
    }
    if (Peek() == ')') {
      ++at_;
      modes = changed;
      return ZeroWidth();
    }
    if (Peek() != ':') return Fail();
    ++at_;
    return Inner(changed);
  }

  // The alternatives of a group up to its ")".
  Part Inner(Modes modes) {
    const Part inner = Alternation(modes);
    if (Peek() != ')') return Fail();
    ++at_;
    return inner;
  }

  Part Quantified(Part part) {
    for (;;) {
      size_t minimum = 1;
      const char c = Peek();
      if (c == '*' || c == '?') {
        minimum = 0;
        ++at_;
      } else if (c == '+') {
        ++at_;
      } else if (c == '{') {
        const size_t close = expression_.find('}', at_);
        if (close == npos) return Fail();
        minimum = std::isdigit(static_cast<unsigned char>(Peek(1))) && Peek(1) != '0' ? 1 : 0;
        at_ = close + 1;
      } else {
        return part;
      }
      if (Peek() == '?' || Peek() == '+') ++at_;  // lazy or possessive
      part = Repeated(part, minimum);
    }
  }

  Part Fail() {
    failed_ = true;
    at_ = expression_.size();
    return AnyText();
  }

  std::string_view expression_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::vector<RequiredText> RequiredTexts(std::string_view expression) {
  return ExpressionReader(expression).Read();
}
