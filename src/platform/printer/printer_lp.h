// Printing through the host's print system (CUPS): each page goes to `lp`
// as a PDF, and the queue's readiness comes from `lpstat`. An empty queue
// name is the system's default destination.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 1 when the queue takes jobs, 0 when it is disabled, missing or there is
// no default destination (the print system answers but will not print),
// -1 when `lpstat` could not be run at all.
int lp_queue_ready(const std::string& queue);
// Hands a PDF to `lp`; false when the job was not accepted.
bool lp_print(const std::string& queue, const std::vector<uint8_t>& pdf);

// Runs a program found on PATH with LC_ALL=C, standard input from
// /dev/null, standard output and error into `output`. Returns its exit
// status, or -1 when it could not be started or ended by a signal.
int run_host_program(const std::vector<std::string>& argv, std::string& output);
