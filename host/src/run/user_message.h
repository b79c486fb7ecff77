#pragma once

#include <string>

/// A message for the user: its text and the caption it goes under.
struct UserMessage {
  std::string text;
  std::string caption;
};
