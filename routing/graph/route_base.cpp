/*
 * Supplies the fallbacks of the router interface; ResetRoute alone changes route state, and
 * TraceRoute and findnextcros return 0 without logging.
 */
#include "routing/graph/route_base.h"

#include <cstdio>

// An empty sink tests false, so the line goes to stderr; a sink gets it without the newline.
void routeBase::LOG(const std::string& line) {
  if (logSink)
    logSink(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void routeBase::SetMyBase(BinaryIBase&) { LOG("routeBase SetMyBase"); }
void routeBase::Initialize() { LOG("routeBase initialize"); }
// Leaves mStepResult alone, so getStepResult returns that stored value once mStepRunning is false.
void routeBase::ResetRoute() {
  route.clear();
  mStepRunning = false;
}
bool routeBase::CalcRoute(int, int, int) {
  LOG("routeBase CalcRoute");
  return false;
}
bool routeBase::CalcRoute(int, int) {
  LOG("routeBase CalcRoute");
  return false;
}
float routeBase::getDistance() {
  LOG("routeBase getDistance");
  return -1;
}
void routeBase::createRoute() { LOG("routeBase createRoute"); }
int routeBase::TraceRoute() { return 0; }
void routeBase::StepCreateRoute() { LOG("routeBase StepCreateRoute"); }
void routeBase::StepCalcRoute(int, int, int) { LOG("routeBase StepCalcRoute"); }
void routeBase::CustomInitialization(const std::string&) { LOG("routeBase CustomInitialization!"); }
void routeBase::CreateCustomInitFile(const std::string&) { LOG("routeBase CreateCustomInitFile!"); }
// The locator's car search takes only ids from 1 up, so 0 means no crossing there.
int routeBase::findnextcros(int, bool) { return 0; }
