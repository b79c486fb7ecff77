#pragma once

#include <string>

/// A message for the user, as a message box shows it: its text and the
/// caption above it.
struct UserMessage {
  std::string text;
  std::string caption;
};
