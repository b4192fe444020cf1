// Child process of the durability test: writes an ever-growing counter with flushed writes and
// reports each one on stdout once the call has returned (so it is committed). Between flushes it
// makes unflushed writes that the next flush commits with it, so the test can also check that a
// transaction lands whole.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  eng::log::setStdout(false);
  eng::PreferenceStore store;
  if (!store.open(argv[1])) return 3;
  int32_t i = store.getInt("counter", 0);
  for (;;) {
    ++i;
    store.setString("text", "value, \"" + std::to_string(i) + "\"");
    store.setFloat("half", static_cast<float>(i) / 2.0f);
    if (!store.setInt("counter", i, true)) return 5;  // only committed writes are reported
    char line[32];
    int n = std::snprintf(line, sizeof line, "%d\n", i);
    if (write(1, line, static_cast<size_t>(n)) != n) return 4;
  }
}
