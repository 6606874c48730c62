#pragma once

#include "state/program_state.h"

// The program that writes and reads the task files of the task-line tests, and the version
// line its files carry.
namespace kolvar::testing {

inline constexpr char kTaskVersionLine[] = "//Kolvar - 0.1.0";

inline state::ProgramState TaskProgram()
{
    state::ProgramState state;
    state.AppName = "Kolvar";
    state.AppVersion = "0.1.0";
    return state;
}

} // namespace kolvar::testing
