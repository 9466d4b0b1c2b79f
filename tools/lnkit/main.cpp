// lnkit, the authoring kit: shows lesson files as text and builds them back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_formats.h"

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  lnkit dump FILE                 show a lesson file as text on standard output\n"
    "  lnkit build SOURCE OUT          make a lesson file from its text form\n"
    "  lnkit scramble IN OUT [--older] scramble a plain chapter (newer form by default)\n"
    "  lnkit descramble IN OUT         turn a scrambled chapter back into plain text\n"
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

int scramble(const std::string& inPath, const std::string& outPath, lp::ScrambleForm form) {
  const auto source = readFile(inPath);
  if (!source) return fail("cannot read " + inPath);
  if (lp::scrambledFormOf(*source)) return fail(inPath + ": is scrambled already");
  const std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
  std::string error;
  const auto bytes = lp::scrambleChapter(text, form, error);
  if (!bytes) return fail(inPath + ": " + error);
  return writeFile(outPath, *bytes) ? 0 : fail("cannot write " + outPath);
}

int descramble(const std::string& inPath, const std::string& outPath) {
  const auto source = readFile(inPath);
  if (!source) return fail("cannot read " + inPath);
  std::string error;
  const auto text = lp::descrambleChapter(*source, error);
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
  if (command == "scramble" && (args.size() == 3 || (args.size() == 4 && args[3] == "--older")))
    return scramble(args[1], args[2],
                    args.size() == 4 ? lp::ScrambleForm::Older : lp::ScrambleForm::Newer);
  if (command == "descramble" && args.size() == 3) return descramble(args[1], args[2]);
  if (command == "dump" || command == "build" || command == "scramble" || command == "descramble")
    return usageError("wrong arguments for " + command);
  return usageError("unknown command \"" + command + "\"");
}
