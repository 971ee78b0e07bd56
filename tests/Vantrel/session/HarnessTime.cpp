/*
 * Adds up the seconds spent in HarnessWork lifetimes and takes them off a steady clock; of two
 * lifetimes that overlap, the shared seconds count twice.
 */
#include "HarnessTime.h"

#include <chrono>

namespace session {

namespace {

double g_harnessSeconds = 0.0;

double wallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

double userSeconds() { return wallSeconds() - g_harnessSeconds; }

HarnessWork::HarnessWork() : m_start(wallSeconds()) {}

HarnessWork::~HarnessWork() { g_harnessSeconds += wallSeconds() - m_start; }

}  // namespace session
