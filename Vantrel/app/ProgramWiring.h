#pragma once
// Everything the program installs before its first window: services, formats and
// component makers. One visible place, called once by start-up; tests install
// what they need for themselves.

/// Installs the program's services, formats and component makers. Needs the
/// QApplication to exist.
void wireProgram();
