#include "flag_defines.h"

#include <cstring>

namespace {

// One argument as written, with a mark on every byte that quotes or a
// backslash make literal (the quotes and backslashes themselves included):
// such a byte neither separates nor ends anything.
struct Argument {
  std::string text;
  std::vector<bool> literal;

  void Append(char byte, bool isLiteral) {
    text += byte;
    literal.push_back(isLiteral);
  }
  void Append(const Argument& other) {
    text += other.text;
    literal.insert(literal.end(), other.literal.begin(), other.literal.end());
  }
};

bool IsBlank(char byte) { return byte != '\0' && std::strchr(" \t\n\v\f\r", byte) != nullptr; }

// Within single quotes every byte stands for itself; elsewhere a backslash
// takes the next byte literally.
std::vector<Argument> SplitArguments(const std::string& flags) {
  std::vector<Argument> arguments;
  Argument current;
  bool inArgument = false;
  char quote = 0;
  for (size_t at = 0; at < flags.size(); ++at) {
    const char byte = flags[at];
    if (quote == 0 && IsBlank(byte)) {
      if (inArgument) arguments.push_back(std::move(current));
      current = Argument();
      inArgument = false;
      continue;
    }
    inArgument = true;
    current.Append(byte, quote != 0 || byte == '\'' || byte == '"' || byte == '\\');
    if (byte == '\\' && quote != '\'' && at + 1 < flags.size()) {
      current.Append(flags[++at], true);
    } else if (quote == 0 && (byte == '\'' || byte == '"')) {
      quote = byte;
    } else if (byte == quote) {
      quote = 0;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

bool IsPlain(const Argument& argument, size_t at, char byte) {
  return at < argument.text.size() && !argument.literal[at] && argument.text[at] == byte;
}

bool StartsDefine(const Argument& argument, size_t at) {
  return IsPlain(argument, at, '-') && IsPlain(argument, at + 1, 'D');
}

// Where the define that starts at `start` ends: its name runs to "-", "^" or
// "=", its value to "^" or another "-D". No define (end == start) where "-"
// or nothing follows.
size_t DefineEnd(const Argument& argument, size_t start) {
  const size_t size = argument.text.size();
  size_t end = start;
  if (end == size || IsPlain(argument, end, '-')) return end;
  if (!IsPlain(argument, end, '=')) {
    do {
      ++end;
    } while (end < size && !IsPlain(argument, end, '-') && !IsPlain(argument, end, '^') &&
             !IsPlain(argument, end, '='));
  }
  if (IsPlain(argument, end, '=')) {
    do {
      ++end;
    } while (end < size && !IsPlain(argument, end, '^') && !StartsDefine(argument, end));
  }
  return end;
}

void AppendDefines(const Argument& argument, std::vector<std::string>& defines) {
  for (size_t at = 0; at + 1 < argument.text.size();) {
    if (!StartsDefine(argument, at)) {
      ++at;
      continue;
    }
    const size_t start = at + 2;
    at = DefineEnd(argument, start);
    if (at > start) defines.push_back(argument.text.substr(start, at - start));
  }
}

}  // namespace

std::vector<std::string> FlagDefines(const std::string& flags) {
  const std::vector<Argument> arguments = SplitArguments(flags);
  std::vector<std::string> defines;
  for (size_t index = 0; index < arguments.size(); ++index) {
    Argument argument = arguments[index];
    if (!StartsDefine(argument, 0)) continue;
    // "-D NAME": the name is the next argument, unless that is an option.
    if (argument.text == "-D" && index + 1 < arguments.size() &&
        !IsPlain(arguments[index + 1], 0, '-')) {
      argument.Append(arguments[++index]);
    }
    AppendDefines(argument, defines);
  }
  return defines;
}
