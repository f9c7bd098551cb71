/*
 * Finds the log by relative path; a missing or smaller log stays untouched.
 */
#include "RunLog.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fuzz_support {

void TrimRunLog() {
    struct stat st;
    if (stat("debug.txt", &st) == 0 && st.st_size > kMaxLogBytes) (void)!truncate("debug.txt", 0);
}

} // namespace fuzz_support
