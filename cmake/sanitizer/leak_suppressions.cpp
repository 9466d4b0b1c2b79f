// Linked into the players of the sanitizer build only. The sound device is
// left open for the process's exit rather than waiting for the audio
// library's own threads at the end, so what that library and the audio
// libraries below it allocated for it is still held when the leak check
// runs: their memory, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\nleak:libasound\nleak:libpulse\n";
}

// Quietly: the tests read the players' standard error line by line.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
