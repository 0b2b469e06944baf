#pragma once
// Every way out of the program: the orderly exit, the hardware notice and the error trap.
#include <cstdint>
#include <string>

namespace zorbles {

inline constexpr int kExitOrderly = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitHardware = 3;

std::int16_t OpenVideoMode(int mode);
void InitMouse();
std::int16_t AllocPages();
std::int16_t FreePages();
void SwitchVideoMode(int mode);
void TextScreenColours();
void ShowHardwareNotice();
void FarewellJingle();
// Never returns: leaves through the platform with the given exit status.
[[noreturn]] void ExitProgram(int status);
// Back to the text screen from a confirmed quit or a closed window, then ExitProgram.
[[noreturn]] void LeaveOrderly();
// Prints the error line and the stop report; returns the exit status.
int ErrorTrap(int errorNumber, const std::string& what);

}  // namespace zorbles
