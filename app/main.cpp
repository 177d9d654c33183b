/*
 * Entry point: it hands the arguments to ProgramiCalistir and returns its exit code.
 */
#include "app/anaform.h"

int main(int argc, char **argv) { return dorvanto::ProgramiCalistir(argc, argv); }
