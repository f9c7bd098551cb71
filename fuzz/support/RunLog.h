#pragma once
// A long fuzzing run must not fill its working folder: the code under test logs to
// "debug.txt" for every input, so the targets cut the log when it grows past a limit.
namespace fuzz_support {

constexpr long kMaxLogBytes = 1 << 20;

// Empties the log in the working folder once it is larger than kMaxLogBytes. The log is kept
// open for appending, so the next line goes to the start of the emptied file.
void TrimRunLog();

} // namespace fuzz_support
