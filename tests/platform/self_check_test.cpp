// The program file's trailer: stamping, checking, and the build step that
// stamps both programs.
#include "platform/self_check.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lp {
namespace {

namespace fs = std::filesystem;

// Stamps files with a 16-byte trailer, eight bytes of magic and then an eight-byte hash, and
// checks them again after changes. Tests write a file, stamp it, read the stamped bytes back,
// alter a copy and write that over the same path before checking. Plain sample bytes are checked
// whole; for an ELF program whose segments lie inside the file only the headers and the loadable
// segments count. A check gives Ok, Modified or Unreadable.
std::vector<uint8_t> sampleBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The bytes run 3, 10, 17 and so on, repeating only after 256, so neighbouring words differ. The
  // first bytes are not the ELF magic, which keeps samples on the whole-file path.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

class SelfCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("lp_self_check_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // Opening an existing path empties it first, so a test can put altered bytes under the same
    // name. The stream closes on return, before the file is stamped or checked.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<uint8_t> sample(size_t n) { return sampleBytes(n); }

  fs::path dir_;
};

TEST_F(SelfCheckTest, StampedFileIsOkWhateverItsLength) {
  // Lengths around the 8-byte words the hash takes, and an empty program.
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 4099u}) {
    std::string path = write("prog" + std::to_string(n), sample(n));
    ASSERT_EQ(stampProgramFile(path), "");
    // The trailer is added even to an empty program, which becomes 16 bytes long.
    EXPECT_EQ(read(path).size(), n + kStampTrailerBytes);
    EXPECT_EQ(checkProgramFile(path), SelfCheck::Ok) << n;
  }
}

TEST(ProgramFileHash, AnyFlippedBitChangesTheHash) {
  // 203 bytes are 25 whole words and a tail of 3, so the flips reach both the word loop and the
  // remainder.
  std::vector<uint8_t> bytes = sampleBytes(203);
  const uint64_t whole = programFileHash(bytes);
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      bytes[at] ^= static_cast<uint8_t>(1 << bit);
      ASSERT_NE(programFileHash(bytes), whole) << "byte " << at << " bit " << bit;
      // The second XOR puts the bit back, so each hash is of a buffer with exactly one bit
      // changed.
      bytes[at] ^= static_cast<uint8_t>(1 << bit);
    }
  }
}

TEST(ProgramFileHash, ChangesThatCancelInASimplerHashAreFound) {
  // The same top bit in two words, and zero bytes added at the end.
  std::vector<uint8_t> bytes = sampleBytes(64);
  const uint64_t whole = programFileHash(bytes);
  std::vector<uint8_t> twoWords = bytes;
  // Bytes 7 and 15 are the top bytes of the first two little-endian words. Flipping the top bit in
  // both cancels under XOR, and also in a 64-bit sum, where 2^63 twice overflows to 0.
  twoWords[7] ^= 0x80;
  twoWords[15] ^= 0x80;
  EXPECT_NE(programFileHash(twoWords), whole);
  std::vector<uint8_t> padded = bytes;
  // If a short last word were merely filled with zeros and the length left out, this extra byte
  // could go unnoticed.
  padded.push_back(0);
  EXPECT_NE(programFileHash(padded), whole);
}

TEST_F(SelfCheckTest, AFlippedByteAnywhereInTheFileIsFound) {
  std::string path = write("prog", sample(1000));
  ASSERT_EQ(stampProgramFile(path), "");
  const std::vector<uint8_t> stamped = read(path);
  // The first and last byte of the program, one inside, the magic, the stored hash.
  for (size_t at : {size_t{0}, size_t{517}, size_t{999}, size_t{1000}, size_t{1007}, size_t{1008},
                    size_t{1015}}) {
    std::vector<uint8_t> bytes = stamped;
    // With 1000 bytes of program, the magic fills offsets 1000 to 1007 and the hash 1008 to 1015.
    // Each round starts from the stamped copy, so just one bit differs.
    bytes[at] ^= 0x01;
    write("prog", bytes);
    EXPECT_EQ(checkProgramFile(path), SelfCheck::Modified) << "byte " << at;
  }
}

TEST_F(SelfCheckTest, UnstampedOrTruncatedFileIsModified) {
  std::string stampedPath = write("stamped", sample(100));
  ASSERT_EQ(stampProgramFile(stampedPath), "");
  std::vector<uint8_t> stamped = read(stampedPath);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"shorter than a trailer", {'L', 'P'}},
      {"plain program", sample(100)},
      {"trailer cut short", std::vector<uint8_t>(stamped.begin(), stamped.end() - 1)},
      {"bytes appended after the trailer",
       [&] {
         auto b = stamped;
         // The trailer is expected in the last 16 bytes; one more byte shifts it out of place.
         b.push_back(0);
         return b;
       }()},
      {"body dropped, trailer kept", std::vector<uint8_t>(stamped.end() - 16, stamped.end())},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkProgramFile(write("prog", c.bytes)), SelfCheck::Modified) << c.what;
  }
}

TEST_F(SelfCheckTest, MissingOrUnreadableFileCannotBeChecked) {
  EXPECT_EQ(checkProgramFile((dir_ / "missing").string()), SelfCheck::Unreadable);
  // A directory exists but has no bytes to read, so it counts as unreadable and not as modified.
  EXPECT_EQ(checkProgramFile(dir_.string()), SelfCheck::Unreadable);
  EXPECT_NE(stampProgramFile((dir_ / "missing").string()), "");
}

TEST_F(SelfCheckTest, StampingAgainRenewsTheTrailer) {
  std::string path = write("prog", sample(300));
  ASSERT_EQ(stampProgramFile(path), "");
  const std::vector<uint8_t> once = read(path);
  ASSERT_EQ(stampProgramFile(path), "");
  // Equal bytes show that the old trailer was replaced and left out of the new hash; otherwise the
  // file would grow from 316 to 332 bytes.
  EXPECT_EQ(read(path), once);

  // A patched program stamped again is whole again, still with one trailer.
  std::vector<uint8_t> patched = once;
  patched[10] ^= 0xFF;
  write("prog", patched);
  ASSERT_EQ(stampProgramFile(path), "");
  std::vector<uint8_t> restamped = read(path);
  EXPECT_EQ(restamped.size(), once.size());
  // Ok means unchanged since the last stamping, so the patched byte is now part of the accepted
  // contents.
  EXPECT_EQ(checkProgramFile(path), SelfCheck::Ok);
}

TEST_F(SelfCheckTest, StampingKeepsTheFileExecutable) {
  std::string path = write("prog", sample(50));
  fs::permissions(path, fs::perms::owner_all);
  ASSERT_EQ(stampProgramFile(path), "");
  // The second call covers a file that already has a trailer, the first one that has none.
  ASSERT_EQ(stampProgramFile(path), "");
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none);
}

// A small program file: the ELF header, two program headers (a loadable
// segment at 0x100 of 0x80 bytes, a note), then 0x200 bytes that no segment
// holds, as debugging information is. LOAD_END moves the segment's end.
std::vector<uint8_t> smallProgram(uint64_t loadBytes = 0x80) {
  // The ELF header takes 0x40 bytes and the two program headers 0x38 each, so they end at 0xB0 and
  // never overwrite the segment at 0x100.
  std::vector<uint8_t> bytes = sampleBytes(0x400);
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_entry = 0x100;
  // The program headers follow the ELF header directly, at 0x40; the copy at the end of this
  // function must use the same place.
  header.e_phoff = sizeof header;
  header.e_ehsize = sizeof header;
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = 2;
  Elf64_Phdr table[2]{};
  table[0].p_type = PT_LOAD;
  table[0].p_offset = 0x100;
  table[0].p_filesz = loadBytes;
  table[0].p_memsz = loadBytes;
  table[1].p_type = PT_NOTE;
  // The note begins right after the default segment, whose last byte is 0x17f, so the tests can
  // probe both sides of that boundary.
  table[1].p_offset = 0x180;
  table[1].p_filesz = 0x20;
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, table, sizeof table);
  return bytes;
}

TEST_F(SelfCheckTest, AProgramIsCheckedInWhatTheLoaderReads) {
  std::string path = write("prog", smallProgram());
  ASSERT_EQ(stampProgramFile(path), "");
  ASSERT_EQ(checkProgramFile(path), SelfCheck::Ok);
  const std::vector<uint8_t> stamped = read(path);
  struct Case {
    // An offset in the file. 0x18 and 0x28 are fields of the ELF header, 0x48 is the first program
    // header's p_offset, and 0x78 is where the second program header begins.
    size_t at;
    SelfCheck expected;
    const char* what;
  };
  const Case cases[] = {
      {0x18, SelfCheck::Modified, "the entry point in the ELF header"},
      {0x28, SelfCheck::Modified, "the section table's offset in the ELF header"},
      {0x40 + 0x08, SelfCheck::Modified, "a loadable segment's offset"},
      {0x40 + 0x38, SelfCheck::Modified, "the note's program header"},
      {0x100, SelfCheck::Modified, "the segment's first byte"},
      {0x17f, SelfCheck::Modified, "the segment's last byte"},
      {0x180, SelfCheck::Ok, "the note, which is not loaded"},
      {0x300, SelfCheck::Ok, "debugging information after the segments"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = stamped;
    bytes[c.at] ^= 0x01;
    write("prog", bytes);
    EXPECT_EQ(checkProgramFile(path), c.expected) << c.what;
  }
}

TEST_F(SelfCheckTest, AProgramWhoseSegmentsLieOutsideItIsCheckedWhole) {
  // The segment runs past the file's end: every byte counts, and none crashes.
  std::string path = write("prog", smallProgram(0x10000));
  // The segment claims bytes up to 0x10100 in a file of 0x400, so the hash cannot follow the
  // program headers and takes the whole file.
  ASSERT_EQ(stampProgramFile(path), "");
  ASSERT_EQ(checkProgramFile(path), SelfCheck::Ok);
  std::vector<uint8_t> bytes = read(path);
  // The same byte was ignored in the well-formed program, where no segment holds it; here it must
  // count.
  bytes[0x300] ^= 0x01;
  write("prog", bytes);
  EXPECT_EQ(checkProgramFile(path), SelfCheck::Modified);
}

TEST(SelfCheckBuild, BothProgramsAreStampedByTheBuild) {
  // These paths name the built programs themselves, so both must be built and stamped before this
  // test runs.
  EXPECT_EQ(checkProgramFile(LP_LESSONPLAY_BIN), SelfCheck::Ok);
  EXPECT_EQ(checkProgramFile(LP_QUIZPLAY_BIN), SelfCheck::Ok);
}

}  // namespace
}  // namespace lp
