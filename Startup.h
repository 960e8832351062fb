#ifndef STARTUP_H
#define STARTUP_H

// Cleared by the interrupt handler; the main loop and the agent's cycle loop
// test it before every step.
extern volatile bool gLoop;

// Creates the singletons in their fixed order, reads the command line and
// opens the named log streams.
void initStaticModules(int argc, char** argv);
void PrintHelp();
// Whether --debug was given: the player then connects to the debugging program.
bool isDebugMode();
void handler(int sig);

#endif
