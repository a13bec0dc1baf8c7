// Code that faults, built without the sanitizers so the faults reach the
// handlers under test.
#pragma once

namespace faultsite {

int ReadNull();
int DivideByZero();
// Faults inside a try block whose catch (...) takes ordinary exceptions;
// answers -1 when the catch took something.
int FaultInsideCatchAll();
// Raises SIGILL with an undefined instruction.
void IllegalInstruction();

}  // namespace faultsite
