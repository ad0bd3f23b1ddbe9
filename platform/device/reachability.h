// Network reachability as the platform reports it. On the desktop it is a setting
// (the settings file, the script command "reach", or a test).
#pragma once

#include <string>

namespace plat {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

Reachability internetReachability();
void setInternetReachability(Reachability r);

// "none", "mobile", "lan"; parse gives false for an unknown name.
const char* reachabilityName(Reachability r);
bool parseReachability(const std::string& name, Reachability& out);

}  // namespace plat
