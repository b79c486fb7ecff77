/*
 * Converts text between UTF-8, UTF-16, UTF-32 and Latin-1, checks UTF-8, and escapes control
 * characters for display. Every UTF-8 read goes through DecodeOne, which moves a caller-held
 * position forward only when it succeeds. The strict converters give up at the first bad sequence
 * and build into a local result that is moved out only at the end. The lenient ones instead take a
 * bad lead byte as the code point of its own value and step one byte on.
 */
#include "platform/text_encoding.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one UTF-8 sequence at `pos`; false for malformed, overlong or
// surrogate encodings.
bool DecodeOne(const std::string& text, size_t& pos, char32_t& codePoint) {
  // Callers keep pos below text.size(); DecodeOne never checks it for the lead byte.
  unsigned char lead = static_cast<unsigned char>(text[pos]);
  int length;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    minimum = 0x80;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    minimum = 0x800;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    minimum = 0x10000;
    codePoint = lead & 0x07;
  } else {
    return false;
  }
  // A sequence cut off by the end is refused: a lone 0xE2 at offset 0 of a one-byte string asks
  // for bytes up to 3 > 1.
  if (pos + length > text.size()) return false;
  for (int i = 1; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return false;
    // Six payload bits per continuation byte: 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 =
    // 0xE9.
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Overlong forms fail the minimum: 0xC0 0x80 decodes to 0, below 0x80. The upper bound rejects
  // 0xF4 0x90 0x80 0x80, which is 0x110000.
  if (codePoint < minimum || codePoint > 0x10FFFF) return false;
  // Surrogate code points are refused, so the UTF-16 built from strict input holds no lone
  // surrogates.
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
  pos += length;
  return true;
}

// No checks here; callers pass byte values, decoded code points or non-surrogate UTF-16 units. For
// example, 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Example: 0x1F600 minus 0x10000 is 0xF600, giving 0xD800 | 0x3D = 0xD83D, then 0xDC00 | 0x200 =
// 0xDE00.
void AppendUtf16(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
  }
}

// A character that a text view may take for the end of a line or that hides
// what follows.
bool IsControl(char32_t character) {
  // Covers C0 controls, DEL, the C1 range, and U+2028 and U+2029, the line and paragraph
  // separators.
  return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
         character == 0x2029;
}

void AppendEscaped(unsigned char byte, std::string& out) {
  static const char kDigits[] = "0123456789abcdef";
  switch (byte) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool Utf8ToUtf16(const std::string& text, std::u16string& out) {
  // The output is emptied first, so on failure the caller is left with an empty string rather than
  // old content.
  out.clear();
  std::u16string result;
  result.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t codePoint;
    if (!DecodeOne(text, pos, codePoint)) return false;
    AppendUtf16(codePoint, result);
  }
  out = std::move(result);
  return true;
}

std::u32string LenientUtf8ToUtf32(const std::string& text) {
  std::u32string result;
  result.reserve(text.size());
  char32_t codePoint;
  for (size_t pos = 0; pos < text.size();) {
    // A byte that starts no valid sequence is read as Latin-1: a stray 0xFF becomes U+00FF, and
    // decoding resumes at the next byte.
    if (!DecodeOne(text, pos, codePoint)) codePoint = static_cast<unsigned char>(text[pos++]);
    result += codePoint;
  }
  return result;
}

std::u16string LenientUtf8ToUtf16(const std::string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (char32_t codePoint : LenientUtf8ToUtf32(text)) AppendUtf16(codePoint, result);
  return result;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      char32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      AppendUtf8(codePoint, out);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // An unpaired surrogate, high or low, becomes a single '?'.
      out += '?';
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

bool IsValidUtf8(const std::string& text) {
  char32_t codePoint;
  for (size_t pos = 0; pos < text.size();) {
    if (!DecodeOne(text, pos, codePoint)) return false;
  }
  return true;
}

std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  // Every byte of 0x80 or above takes two UTF-8 bytes, so twice the input size is the most needed.
  out.reserve(bytes.size() * 2);
  for (char byte : bytes) AppendUtf8(static_cast<unsigned char>(byte), out);
  return out;
}

bool Utf8ToLatin1(const std::string& text, std::string& bytes) {
  std::string result;
  result.reserve(text.size());
  char32_t codePoint;
  for (size_t pos = 0; pos < text.size();) {
    // A code point above 0xFF has no single byte; `bytes` keeps its old content on this failure.
    if (!DecodeOne(text, pos, codePoint) || codePoint > 0xFF) return false;
    result += static_cast<char>(codePoint);
  }
  bytes = std::move(result);
  return true;
}

std::string EscapeControlCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    char32_t character;
    // A malformed byte counts as the character of its value, so a stray 0x85 is taken as U+0085
    // and escaped.
    if (!DecodeOne(text, pos, character)) character = static_cast<unsigned char>(text[pos++]);
    if (!IsControl(character)) {
      out.append(text, start, pos - start);
      continue;
    }
    // A control character is escaped byte by byte, so U+2028 is written as "\xe2\x80\xa8".
    for (size_t i = start; i < pos; ++i) AppendEscaped(static_cast<unsigned char>(text[i]), out);
  }
  return out;
}

}  // namespace platform
