// The records a media action works on, over the fake front end, with a
// temporary folder as the current directory (music and voice files are
// looked for there) and the trace kept for reading back.
#pragma once

#include <filesystem>
#include <system_error>

#include "media/media_command.h"
#include "media/voice_state.h"
#include "tests/common/common_rig.h"

namespace lp::test {

class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

struct MediaRig : CommonRig {
  InDirectory here{dir.dir()};
  VoiceState voice;
  MediaContext media{p(), voice};

  void run(std::string_view mediaString) { runMediaString(media, mediaString); }
};

}  // namespace lp::test
