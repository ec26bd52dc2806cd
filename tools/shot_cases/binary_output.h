// The runner's one platform call: standard output and standard error in binary mode, so that
// every line ends in "\n" alone and a printed table is the same bytes on every platform
// (Windows' text mode would write CR LF).
#pragma once

namespace shot_cases {

// Call before the first output.
void UseBinaryOutput();

}  // namespace shot_cases
