/*
 * Writes the message as one line, then exits the process.
 */
#include "graphpath/graphics/graphics_error_exit.h"

#include <cstdio>
#include <cstdlib>

void EndWithGraphicsError(std::string_view message) {
    // Written by length: a string_view need not be null-terminated.
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::exit(1);
}
