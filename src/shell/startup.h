// The start-up and shutdown sequences run around the screens.
#pragma once

void startup_sequence();
void shutdown_sequence();
