/*
 * Hands the command line and two entry points to the host layer and returns its result as the exit
 * status.
 */
#include "batch/batch.hpp"
#include "platform/host.hpp"
#include "shell/shell.hpp"

int main(int argc, char** argv) { return host::Run(argc, argv, &vespra::ProgramMain, &vespra::batch::BatchMain); }
