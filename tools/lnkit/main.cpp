// lnkit, the authoring kit: shows lesson files as text and builds them back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scramble_recovery.h"
#include "platform/options.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_formats.h"

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  lnkit dump FILE                 show a lesson file as text on standard output\n"
    "  lnkit build SOURCE OUT          make a lesson file from its text form\n"
    "  lnkit scramble IN OUT [--older] [--scramble-offsets ODD,EVEN]\n"
    "                                  scramble a plain chapter (newer form by default)\n"
    "  lnkit descramble IN OUT [--guess | --scramble-offsets ODD,EVEN]\n"
    "                                  turn a scrambled chapter back into plain text;\n"
    "                                  --guess finds the offsets from the file and\n"
    "                                  prints them\n"
    "  lnkit --help                    this text\n"
    "\n"
    "OUT's extension, or else the text's first line (\"; lnkit KIND ...\", as dump\n"
    "writes it), decides what build makes. Text is kept as code page 437 bytes.\n"
    "\n"
    "Formats:\n";

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int fail(const std::string& message) {
  std::cerr << "lnkit: " << message << "\n";
  return 1;
}

int usageError(const std::string& message) {
  std::cerr << "lnkit: " << message << "\n(lnkit --help shows the usage)\n";
  return 1;
}

void printHelp() {
  std::cout << kUsage;
  for (const auto& format : lp::lessonFormats())
    std::cout << "  " << format.name << ": " << format.description << "\n";
}

int dump(const std::string& path) {
  const auto bytes = readFile(path);
  if (!bytes) return fail("cannot read " + path);
  const auto* format = lp::formatOfFile(path, *bytes);
  if (!format) return fail(path + ": not a lesson file kind lnkit knows");
  std::string error;
  const auto text = format->dump(*bytes, error);
  if (!text) return fail(path + ": " + error);
  std::cout.write(text->data(), static_cast<std::streamsize>(text->size()));
  std::cout.flush();
  return std::cout ? 0 : fail("cannot write the text");
}

int build(const std::string& sourcePath, const std::string& outPath) {
  const auto source = readFile(sourcePath);
  if (!source) return fail("cannot read " + sourcePath);
  const std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
  const auto* format = lp::formatToBuild(outPath, text);
  if (!format)
    return fail("cannot tell what to build: " + outPath + " has no known extension and " +
                sourcePath + " does not begin with a \"; lnkit KIND\" line");
  std::string error;
  const auto bytes = format->build(text, error);
  if (!bytes) return fail(sourcePath + ": " + error);
  return writeFile(outPath, *bytes) ? 0 : fail("cannot write " + outPath);
}

// The flags after IN OUT of scramble and descramble.
struct ScrambleFlags {
  bool older = false;
  bool guess = false;
  lp::ScrambleOffsets offsets = lp::kDefaultScrambleOffsets;
  bool offsetsGiven = false;
};

std::optional<ScrambleFlags> parseScrambleFlags(std::span<const std::string> words,
                                                bool forScramble) {
  ScrambleFlags flags;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--older" && forScramble) {
      flags.older = true;
    } else if (words[i] == "--guess" && !forScramble) {
      flags.guess = true;
    } else if (words[i] == "--scramble-offsets" && i + 1 < words.size()) {
      const auto pair = lp::parseScrambleOffsets(words[++i]);
      if (!pair) return std::nullopt;
      flags.offsets = {pair->first, pair->second};
      flags.offsetsGiven = true;
    } else {
      return std::nullopt;
    }
  }
  if (flags.guess && flags.offsetsGiven) return std::nullopt;
  return flags;
}

int scramble(const std::string& inPath, const std::string& outPath, const ScrambleFlags& flags) {
  const auto source = readFile(inPath);
  if (!source) return fail("cannot read " + inPath);
  if (lp::scrambledFormOf(*source)) return fail(inPath + ": is scrambled already");
  const std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
  std::string error;
  const auto bytes =
      lp::scrambleChapter(text, flags.older ? lp::ScrambleForm::Older : lp::ScrambleForm::Newer,
                          error, 1, flags.offsets);
  if (!bytes) return fail(inPath + ": " + error);
  return writeFile(outPath, *bytes) ? 0 : fail("cannot write " + outPath);
}

int descramble(const std::string& inPath, const std::string& outPath, const ScrambleFlags& flags) {
  const auto source = readFile(inPath);
  if (!source) return fail("cannot read " + inPath);
  lp::ScrambleOffsets offsets = flags.offsets;
  if (flags.guess) {
    const lp::RecoveredOffsets found = lp::recoverScrambleOffsets(*source);
    offsets = found.offsets;
    std::cout << "offsets " << int{offsets.odd} << "," << int{offsets.even}
              << (found.recovered ? "" : " (our own; nothing else is clearly better)") << "\n";
  }
  std::string error;
  const auto text = lp::descrambleChapter(*source, error, offsets);
  if (!text) return fail(inPath + ": " + error);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text->data()),
                                       text->size());
  return writeFile(outPath, bytes) ? 0 : fail("cannot write " + outPath);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usageError("no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    printHelp();
    return 0;
  }
  if (command == "dump" && args.size() == 2) return dump(args[1]);
  if (command == "build" && args.size() == 3) return build(args[1], args[2]);
  if ((command == "scramble" || command == "descramble") && args.size() >= 3) {
    const bool forScramble = command == "scramble";
    const auto flags =
        parseScrambleFlags(std::span<const std::string>(args).subspan(3), forScramble);
    if (flags)
      return forScramble ? scramble(args[1], args[2], *flags)
                         : descramble(args[1], args[2], *flags);
  }
  if (command == "dump" || command == "build" || command == "scramble" || command == "descramble")
    return usageError("wrong arguments for " + command);
  return usageError("unknown command \"" + command + "\"");
}
