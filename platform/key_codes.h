// The key reader's codes: ordinary keys as their character code, extended keys
// as 128 + scan code, and the mouse as codes 128 to 133.
#pragma once

namespace lp::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

inline constexpr int kMouseUp = 128;
inline constexpr int kMouseDown = 129;
inline constexpr int kMouseLeft = 130;
inline constexpr int kMouseRight = 131;
inline constexpr int kRightButton = 132;
inline constexpr int kLeftButton = 133;

inline constexpr int kF1 = 187;  // F1..F10 are 187..196
inline constexpr int kF10 = 196;
inline constexpr int kHome = 199;
inline constexpr int kUp = 200;
inline constexpr int kPgUp = 201;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kEnd = 207;
inline constexpr int kDown = 208;
inline constexpr int kPgDn = 209;
inline constexpr int kIns = 210;
inline constexpr int kDel = 211;
inline constexpr int kCtrlEnd = 245;
inline constexpr int kCtrlHome = 247;

constexpr bool isMouseMovement(int code) {
  return code >= kMouseUp && code <= kMouseRight;
}

// PC keyboard scan codes of the letters, for the Alt- combinations (128 + scan code).
constexpr int letterScanCode(char letter) {
  constexpr int scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return (letter >= 'A' && letter <= 'Z') ? scan[letter - 'A'] : 0;
}
constexpr int altLetter(char letter) {
  return 128 + letterScanCode(letter);
}
constexpr int ctrlLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter - 'A' + 1;
}

}  // namespace lp::keys
