/*
 * Rethrows the exception being handled so its type picks the text.
 */
#include "current_exception_text.h"

#include <exception>

std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception of an unknown kind";
  }
}
