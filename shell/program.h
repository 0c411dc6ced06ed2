// The program entry's one call: start-up, the loop and shutdown. Each front
// end defines it in a file of its own, and the build picks which.
#pragma once

namespace shell {
int run_program();
}
