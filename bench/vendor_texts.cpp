#include "vendor_texts.h"

#include <cstdio>
#include <vector>

#include "bench_random.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

const char* const kPeripherals[] = {"AC",      "ADC",   "CCL",  "DAC",  "DMAC", "DSU",     "EIC",
                                    "EVSYS",   "FREQM", "GCLK", "IDAU", "MCLK", "NVMCTRL", "OPAMP",
                                    "OSCCTRL", "PAC",   "PM",   "PORT", "RSTC", "RTC",     "SERCOM",
                                    "SUPC",    "TC",    "TRAM", "TRNG", "WDT"};
const char* const kRegisters[] = {"CTRLA",   "CTRLB",  "CTRLC",    "INTENCLR", "INTENSET",
                                  "INTFLAG", "STATUS", "SYNCBUSY", "EVCTRL",   "DATA",
                                  "DIR",     "OUT",    "IN",       "WRCONFIG", "PINCFG",
                                  "PMUX",    "COUNT",  "CC",       "PER",      "WAVE"};
const char* const kBits[] = {"ENABLE", "SWRST", "RUNSTDBY", "ONDEMAND", "MODE",   "PRESCALER",
                             "RESRDY", "OVF",   "ERR",      "SYNCRDY",  "DBGRUN", "LEVEL",
                             "START",  "STOP",  "READY",    "BUSY"};
const char* const kWords[] = {"Control", "Status",  "Register", "Data",    "Interrupt",
                              "Enable",  "Flag",    "Output",   "Compare", "Mode",
                              "Select",  "Clock",   "Event",    "Channel", "Reset",
                              "Standby", "Counter", "Debug",    "Buffer",  "Prescaler"};

// Lines of the AVR library that the shipped rules rewrite, scattered over
// the small driver files.
const char* const kAvrLines[] = {"#include <avr/io.h>",
                                 "#include <util/delay.h>",
                                 "\t_delay_ms(10);",
                                 "\t_delay_us(50);",
                                 "\tPORTB |= _BV(PB5);",
                                 "\tsei();",
                                 "\tcli();",
                                 "\tc = pgm_read_byte(&banner[i]);",
                                 "\tasm volatile(\"nop\");",
                                 "static const char banner[] PROGMEM = \"ready\";",
                                 "ISR(TIMER1_COMPA_vect)"};

template <size_t N>
const char* Any(BenchRandom& random, const char* const (&list)[N]) {
  return list[random.Below(N)];
}

std::string Words(BenchRandom& random, int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += std::string(i ? " " : "") + Any(random, kWords);
  return words;
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// `text` followed by blanks up to `column`, as generated headers align their
// columns.
std::string Padded(std::string text, size_t column) {
  if (text.size() < column) text.resize(column, ' ');
  return text + " ";
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// One register of a component header: its type, with a comment behind every
// field, and its definitions, with a comment behind every one.
void WriteRegisterType(BenchRandom& random, const std::string& peripheral, std::string& text) {
  const std::string name = peripheral + "_" + Any(random, kRegisters);
  const std::string what = Words(random, 3);
  const std::string offset = Hex(random.Below(64) * 4, 2);
  text += "/* -------- " + name + " : (" + peripheral + " Offset: 0x" + offset + ") (R/W 32) " +
          what + " -------- */\n";
  text += "#if !(defined(__ASSEMBLER__) || defined(__IAR_SYSTEMS_ASM__))\ntypedef union {\n";
  text += "  struct {\n";
  std::vector<std::string> bits;
  for (unsigned bit = 0, count = 2 + random.Below(6); bit < count; ++bit) {
    bits.push_back(Any(random, kBits));
    text += Padded("    uint32_t " + bits.back() + ":1;", 40) +
            "/*!< bit:     " + std::to_string(bit) + "  " + Padded(Words(random, 2), 34) + "*/\n";
  }
  text += Padded("    uint32_t :" + std::to_string(32 - bits.size()) + ";", 40) +
          "/*!< bit: " + std::to_string(bits.size()) +
          "..31  Reserved                            */\n";
  text += Padded("  } bit;", 40) + "/*!< Structure used for bit  access                  */\n";
  text +=
      Padded("  uint32_t reg;", 40) + "/*!< Type      used for register access              */\n";
  text += "} " + name +
          "_Type;\n#endif /* !(defined(__ASSEMBLER__) || defined(__IAR_SYSTEMS_ASM__)) */\n\n";
  text += Padded("#define " + name + "_OFFSET", 44) + Padded("(0x" + offset + ")", 50) + "/**< (" +
          name + ") " + what + "  Offset */\n";
  text += Padded("#define " + name + "_RESETVALUE", 44) + Padded("_U_(0x00)", 50) + "/**< (" +
          name + ") " + what + "  Reset Value */\n\n";
  for (size_t bit = 0; bit < bits.size(); ++bit) {
    const std::string field = name + "_" + bits[bit];
    text += Padded("#define " + field + "_Pos", 44) + Padded(std::to_string(bit), 50) + "/**< (" +
            name + ") " + Words(random, 2) + " Position */\n";
    text += Padded("#define " + field + "_Msk", 44) +
            Padded("(_U_(0x1) << " + field + "_Pos)", 50) + "/**< (" + name + ") " +
            Words(random, 2) + " Mask */\n";
    text += Padded("#define " + field, 44) + field + "_Msk\n";
  }
  text += Padded("#define " + name + "_Msk", 44) +
          Padded("_U_(0x" + Hex(random.Below(256), 8) + ")", 50) + "/**< (" + name +
          ") Register Mask  */\n\n";
}

std::string ComponentHeader(BenchRandom& random, const std::string& peripheral, size_t bytes) {
  std::string text = "/**\n * \\brief Component description for " + peripheral +
                     "\n *\n * Generated file: do not edit.\n */\n\n#ifndef _" + peripheral +
                     "_COMPONENT_H_\n#define _" + peripheral + "_COMPONENT_H_\n\n";
  while (text.size() < bytes) WriteRegisterType(random, peripheral, text);
  return text + "#endif /* _" + peripheral + "_COMPONENT_H_ */\n";
}

std::string InstanceHeader(BenchRandom& random, const std::string& instance, size_t bytes) {
  std::string text = "/**\n * \\brief Instance description for " + instance +
                     "\n */\n\n#ifndef _INSTANCE_" + instance + "_\n#define _INSTANCE_" + instance +
                     "_\n\n#if (defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__))\n";
  const unsigned base = 0x40000000u + random.Below(0x100) * 0x400u;
  for (unsigned offset = 0; text.size() < bytes; offset += 4) {
    const std::string name = "REG_" + instance + "_" + Any(random, kRegisters);
    text += Padded("#define " + name, 40) + "(0x" + Hex(base + offset, 8) + ") /**< \\brief (" +
            instance + ") " + Words(random, 3) + " */\n";
    text += Padded("#define " + name + "_PTR", 40) + "(*(__IO uint32_t*)0x" +
            Hex(base + offset, 8) + "U) /**< \\brief (" + instance + ") " + Words(random, 2) +
            " */\n";
  }
  return text + "#endif /* (defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__)) */\n#endif\n";
}

std::string InlineFunctionHeader(BenchRandom& random, const std::string& peripheral, size_t bytes) {
  const std::string lower = Lower(peripheral);
  std::string text = "/**\n * \\file\n *\n * \\brief " + peripheral +
                     " register functions\n */\n\n#ifdef _DEVICE_" + peripheral +
                     "_COMPONENT_\n#ifndef _HRI_" + peripheral + "_H_INCLUDED_\n#define _HRI_" +
                     peripheral +
                     "_H_INCLUDED_\n\n#include <stdbool.h>\n#include <hal_atomic.h>\n\n";
  while (text.size() < bytes) {
    const std::string reg = Any(random, kRegisters);
    const std::string bit = Any(random, kBits);
    const std::string field = peripheral + "_" + reg + "_" + bit;
    text += "/**\n * \\brief " + Words(random, 4) + "\n */\n";
    text += "static inline bool hri_" + lower + "_get_" + reg + "_" + bit +
            "_bit(const void *const hw)\n{\n\tuint32_t tmp;\n\ttmp = ((" + peripheral + " *)hw)->" +
            reg + ".reg;\n\ttmp = (tmp & " + field + ") >> " + field +
            "_Pos;\n\treturn (bool)tmp;\n}\n\n";
    text += "static inline void hri_" + lower + "_set_" + reg + "_" + bit +
            "_bit(const void *const hw)\n{\n\t" + peripheral + "_CRITICAL_SECTION_ENTER();\n\t((" +
            peripheral + " *)hw)->" + reg + ".reg |= " + field + ";\n\t" + peripheral +
            "_CRITICAL_SECTION_LEAVE();\n}\n\n";
  }
  return text + "#endif /* _HRI_" + peripheral + "_H_INCLUDED */\n#endif\n";
}

// A table of numbers on one line of about `bytes` bytes.
std::string TableLine(BenchRandom& random, const std::string& name, size_t bytes) {
  std::string line = "static const uint32_t " + name + "[] = {";
  while (line.size() < bytes)
    line += " 0x" + Hex(random.Below(0x10000) * 0x10000u + random.Below(0x10000), 8) + ",";
  return line + " };\n";
}

std::string LibrarySource(BenchRandom& random, const std::string& name, size_t bytes, bool table) {
  std::string text = "/*\n *  " + Words(random, 3) + " implementation\n *\n *  Copyright The " +
                     "Contributors\n *  SPDX-License-Identifier: Apache-2.0\n */\n\n#include " +
                     "\"common.h\"\n\n#if defined(CRYPTO_" + name + "_C)\n\n";
  if (table) text += TableLine(random, "table_" + Lower(name), 16 * 1024 + random.Below(48 * 1024));
  for (int function = 0; text.size() < bytes; ++function) {
    text +=
        "\n/*\n * " + Words(random, 5) + "\n */\nint crypto_" + Lower(name) + "_" +
        std::to_string(function) + "( crypto_context *ctx, const unsigned char *input, " +
        "size_t ilen )\n{\n    int ret = CRYPTO_ERR_ERROR_CORRUPTION_DETECTED;\n    size_t i;\n\n" +
        "    if( ilen == 0 )\n        return( 0 );\n\n    for( i = 0; i < ilen; i++ )\n    {\n";
    for (unsigned line = 0, lines = 3 + random.Below(8); line < lines; ++line) {
      text += "        ctx->state[( i + " + std::to_string(line) + " ) & 15] ^= input[i] << " +
              std::to_string(random.Below(24)) + ";";
      text += random.Below(3) == 0 ? " /* " + Words(random, 2) + " */\n" : "\n";
    }
    text += "    }\n\n    ret = 0;\n    return( ret );\n}\n";
  }
  return text + "\n#endif /* CRYPTO_" + name + "_C */\n";
}

std::string DriverSource(BenchRandom& random, const std::string& name, size_t bytes) {
  std::string text = "/**\n * \\file\n *\n * \\brief " + Words(random, 4) +
                     "\n *\n * Copyright (c) 2017 All rights reserved.\n */\n\n#include <hal_" +
                     name + ".h>\n#include <utils_assert.h>\n\n";
  for (int function = 0; text.size() < bytes; ++function) {
    text += "/**\n * \\brief " + Words(random, 5) + "\n */\nint32_t " + name + "_" +
            std::to_string(function) + "(struct " + name +
            "_descriptor *const descr, const uint8_t *const buf, const uint16_t length)\n{\n" +
            "\tASSERT(descr && buf && length);\n";
    for (unsigned line = 0, lines = 4 + random.Below(10); line < lines; ++line) {
      if (random.Below(60) == 0) {
        text += std::string(Any(random, kAvrLines)) + "\n";
      } else if (random.Below(4) == 0) {
        text += "\t// " + Words(random, 4) + "\n";
      } else {
        text += "\tdescr->" + Lower(Any(random, kRegisters)) + " = buf[" + std::to_string(line) +
                "] & 0x" + Hex(random.Below(256), 2) + ";\n";
      }
    }
    text += "\treturn ERR_NONE;\n}\n\n";
  }
  return text;
}

// Hands `take` files made by `make` until they add up to `total` bytes, a
// hundred to a folder.
void WriteFiles(size_t total, const std::string& folder, const char* extension,
                const std::function<std::string(unsigned, const std::string&)>& make,
                unsigned& count, const std::function<void(const VendorFile&)>& take) {
  for (size_t written = 0, number = 0; written < total; ++number, ++count) {
    const std::string name =
        std::string(kPeripherals[number % 26]) + (number < 26 ? "" : std::to_string(number / 26));
    std::string text = make(static_cast<unsigned>(number), name);
    written += text.size();
    const std::string path = folder + "/" + std::to_string(number / 100) + "/" + Lower(name);
    take({path + extension, count % 5 == 4 ? platform::ToTextMode(text) : text});
  }
}

}  // namespace

void VendorTree(size_t megabytes, const std::function<void(const VendorFile&)>& take) {
  BenchRandom random(megabytes);
  const size_t total = megabytes * kMegabyte;
  unsigned count = 0;
  take({"device/include/device.h", ComponentHeader(random, "DEVICE", total / 5)});
  WriteFiles(
      total / 4, "device/include/component", ".h",
      [&](unsigned, const std::string& name) { return ComponentHeader(random, name, 160 * 1024); },
      count, take);
  WriteFiles(
      total / 20, "device/include/instance", ".h",
      [&](unsigned, const std::string& name) { return InstanceHeader(random, name, 32 * 1024); },
      count, take);
  WriteFiles(
      total * 3 / 20, "hri", ".h",
      [&](unsigned, const std::string& name) {
        return InlineFunctionHeader(random, name, 120 * 1024);
      },
      count, take);
  WriteFiles(
      total * 3 / 20, "thirdparty/crypto/library", ".c",
      [&](unsigned number, const std::string& name) {
        return LibrarySource(random, name, 64 * 1024, number % 8 == 0);
      },
      count, take);
  WriteFiles(
      total / 5, "hal/src", ".c",
      [&](unsigned, const std::string& name) {
        return DriverSource(random, Lower(name), 6 * 1024);
      },
      count, take);
}
