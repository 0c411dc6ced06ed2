// The program entry; the start-up and the loop are the shell's.
#include "shell/middle/program.h"

int main()
{
    return shell::run_program();
}
