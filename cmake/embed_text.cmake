# Writes OUT, a C++ file defining the string_view NAME that holds the text of
# IN, so that a program can print parts of a document kept in the sources.
# Run with: cmake -DIN=... -DOUT=... -DNAME=... -P embed_text.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")lp_text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw string's closing delimiter")
endif()
file(WRITE "${OUT}.new"
  "// Made by the build from ${IN}; edit that file instead.\n"
  "#include <string_view>\n\n"
  "namespace lp {\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME} = R\"lp_text(${text})lp_text\";\n"
  "}  // namespace lp\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
