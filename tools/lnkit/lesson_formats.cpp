// The table of lesson file formats the kit knows: each one recognises its
// files, shows them as text and builds them back from that text.
#include "tools/lnkit/lesson_formats.h"

#include "tools/lnkit/chapter_text.h"
#include "tools/lnkit/cnf_text.h"
#include "tools/lnkit/include_format.h"
#include "tools/lnkit/lesson_quiz_formats.h"
#include "tools/lnkit/menu_format.h"
#include "tools/lnkit/page_format.h"
#include "tools/lnkit/question_formats.h"
#include "tools/lnkit/screen_format.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

std::string lowerExtension(std::string_view fileName) {
  const size_t slash = fileName.find_last_of("/\\");
  const std::string_view base =
      slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(base.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

const LessonFormat* byExtension(std::string_view fileName) {
  const std::string ext = lowerExtension(fileName);
  if (ext.empty()) return nullptr;
  for (const auto& format : lessonFormats())
    for (std::string_view known : splitWords(format.extensions))
      if (known == ext) return &format;
  return nullptr;
}

// One row per format; a new format is one more file and one more row.
constexpr LessonFormat kFormats[] = {
    {kCnfKind, "lesson configuration (.CNF)", ".cnf", holdsConfiguration, dumpConfiguration,
     buildConfigurationText},
    {kChapterKind, "chapter script (.chp, .bin), plain or scrambled", ".chp .bin",
     holdsScrambledChapter, dumpChapter, buildChapter},
    {kScreenFileKind, "screen file (.SCR): screens as snapshot text or ANSI pictures", ".scr",
     holdsScreenFile, dumpScreenFile, buildScreenFile},
    {kScreenImageKind, "raw screen image (.IMG) of 4000 bytes for \"#SK,V,n,F,file\"", ".img",
     holdsScreenImage, dumpScreenImage, buildScreenImage},
    {kPageFileKind, "help (.hlp) and hypertext (.hyp) page files", ".hlp .hyp", holdsPageFile,
     dumpPageFile, buildPageFile},
    {kIncludeKind, "include settings (.INC)", ".inc", holdsIncludeFile, dumpIncludeFile,
     buildIncludeText},
    {kQuizFileKind, "quiz file (.QIZ)", ".qiz", holdsQuestionFile, dumpQuizFile, buildQuizText},
    {kChoiceFileKind, "multiple-choice file (.MLT)", ".mlt", holdsQuestionFile, dumpChoiceFile,
     buildChoiceText},
    {kTestFileKind, "test file (.TST)", ".tst", holdsQuestionFile, dumpTestFile, buildTestText},
    {kMenuKind, "chapter menu (.MNU)", ".mnu", holdsMenuFile, dumpMenuFile, buildMenuText},
    {kLessonQuizKind, "matching quiz of a lesson (.LNQ)", ".lnq", holdsLessonQuizFile,
     dumpLessonQuizFile, buildLessonQuizText},
    {kLessonTestKind, "multiple-choice test of a lesson (.LNT)", ".lnt", holdsLessonTestFile,
     dumpLessonTestFile, buildLessonTestText},
};

}  // namespace

std::span<const LessonFormat> lessonFormats() {
  return kFormats;
}

const LessonFormat* formatOfFile(std::string_view fileName, std::span<const uint8_t> bytes) {
  for (const auto& format : lessonFormats())
    if (format.holds(bytes)) return &format;
  return byExtension(fileName);
}

const LessonFormat* formatToBuild(std::string_view outName, std::string_view text) {
  if (const auto* format = byExtension(outName)) return format;
  const auto header = readHeader(text);
  if (!header) return nullptr;
  for (const auto& format : lessonFormats())
    if (format.name == header->kind) return &format;
  return nullptr;
}

}  // namespace lp
