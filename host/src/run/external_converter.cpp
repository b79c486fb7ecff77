/*
 * Loads a converter plug-in library, binds its entry points by name and calls them. The three text
 * getters go through one shared helper, each with its own fixed buffer size. The conversion runs
 * only once the initialization file given to SetInitFile exists. LoadPlugin has to bind the entry
 * points before the getters or RunConversion can reach the plug-in. A null entry point makes its
 * caller return false.
 */
#include "external_converter.h"

#include <cstring>
#include <vector>

#include "platform/file_system.h"
#include "platform/library.h"
#include "platform/path.h"
#include "platform/text_encoding.h"

ExternalConverter::ExternalConverter(std::string path)
    : dllPath(std::move(path)), dllName(platform::AfterLastSeparator(dllPath)) {}

bool ExternalConverter::LoadPlugin(std::string* failure) {
  void* library = platform::LoadLibrary(dllPath, failure);
  if (!library) return false;
  const char* missing = nullptr;
  const bool bound = converter_plugin::BindEntryPoints(
      [library, &missing](const char* name) {
        void* symbol = platform::FindSymbol(library, name);
        // Keeps the name that was not found, so the failure text below can name the missing
        // function.
        if (!symbol) missing = name;
        return symbol;
      },
      entryPoints);
  // The failure text is filled only when the caller passed a string to receive it.
  if (!bound && failure) *failure = std::string("it does not export the function ") + missing;
  return bound;
}

// The plug-in owes a NUL inside the buffer; text past size - 1 bytes is never
// read, whatever it wrote.
bool ExternalConverter::CallGetter(converter_plugin::TextGetter getter, unsigned size,
                                   std::string& text) {
  if (!getter) return false;
  // Zero-filled, so a getter that writes a short name still leaves a NUL right after it.
  std::vector<char> buffer(size, '\0');
  // When the getter fails, `text` keeps its old content, because nothing is copied into it.
  if (!getter(buffer.data(), size)) return false;
  // strnlen caps the length at size - 1: with a size of 64 and no NUL written, at most 63 bytes
  // are taken.
  text.assign(buffer.data(), strnlen(buffer.data(), size - 1));
  return true;
}

bool ExternalConverter::GetPluginName(std::string& name) const {
  return CallGetter(entryPoints.getName, converter_plugin::kNameBufferSize, name);
}

bool ExternalConverter::GetPluginExplanation(std::string& text) const {
  return CallGetter(entryPoints.getExplanation, converter_plugin::kExplanationBufferSize, text);
}

bool ExternalConverter::GetPluginExtensions(std::string& patterns) const {
  return CallGetter(entryPoints.getExtentions, converter_plugin::kExtensionsBufferSize, patterns);
}

bool ExternalConverter::RunConversion(const std::string& projectFile, std::string* report,
                                      std::string& reason) const {
  // Checked before the plug-in is called, so when the file is missing the host reports it under
  // the project's escaped name and the plug-in never runs.
  if (!platform::EntryExists(initFilePath)) {
    reason = "The file '" + initFilePath + "' does not exist.";
    if (report != nullptr) {
      report->append(converter_plugin::NotConvertedEntry(
          platform::EscapeControlCharacters(projectFile), reason));
    }
    return false;
  }
  // A null convert entry point counts as failure and leaves `reason` untouched.
  return entryPoints.convert &&
         entryPoints.convert(projectFile.c_str(), initFilePath.c_str(), report);
}
