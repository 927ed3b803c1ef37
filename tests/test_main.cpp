// Entry of the test programs that run on the off-screen platform.
#include "test_program.h"

int main(int argc, char** argv) { return veskaro::run_test_program(argc, argv); }
