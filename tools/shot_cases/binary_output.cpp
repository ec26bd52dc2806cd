/*
 * Switches stdout and stderr to binary mode on Windows and does nothing elsewhere.
 */
#include "binary_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace shot_cases {

void UseBinaryOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace shot_cases
