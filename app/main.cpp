// The program entry; each front end's run_program holds its start-up, loop
// and shutdown.
#include "shell/program.h"

int main()
{
    return shell::run_program();
}
