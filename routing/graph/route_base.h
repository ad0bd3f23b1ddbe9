// `routeBase`, the router interface: route types, the search state flags, the
// result lists a trace leaves, and the turn instruction record `Directions`.
//
// The base class never searches: its operations log their own name and return a
// neutral value (false, -1, 0). `Astar2` (routing/graph/astar2.h) is the one
// implementation. Log lines go to `routeBase::logSink` (stderr unless replaced).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "routing/distance.h"

class BinaryIBase;

class routeBase {
 public:
  // Route types; only Walk, CarShortest and CarFastest are offered to users. Any
  // other value may be stored and changes none of the search parameters.
  enum routeType : int { Any = 0, Walk = 1, CarShortest = 2, CarFastest = 3, CarHWay = 4, CarHHWay = 5 };

  // One turn instruction of a traced route.
  struct Directions {
    enum direction : int { SharpLeft = -3, Left = -2, SmallLeft = -1, Straight = 0, SmallRight = 1, Right = 2, SharpRight = 3 };
    direction wayToGo = Straight;
    float angle = 0;                // degrees between arriving and leaving direction
    float distanceToTarget = 0;     // metres from this crossing to the destination
    float distanceToNextCross = 0;  // metres to the previous instruction's crossing
    int32_t id = 0;                 // node id of the crossing
    std::vector<int32_t> rid;       // nodes passed since the previous instruction, this one last
    bool toRoundAbout = false, fromRoundAbout = false;  // candidate: leaving / arriving way
    bool roundEnter = false, roundExit = false;         // emitted: enters / leaves a roundabout
  };

  routeBase() = default;
  virtual ~routeBase() = default;

  std::vector<int32_t> route;    // the traced route, start to destination
  std::vector<int32_t> routeP;   // reserved, never filled
  std::vector<int32_t> route2, route2P, route3;
  std::vector<Directions> DirList, DirList3;
  bool skip = false;             // trace with the walking variant
  routeType rtype = Any;
  bool yCalcDone = false, yCalcSucc = false;  // reserved
  bool mStepRunning = false;     // a search is initialised and not finished
  bool mStepResult = false;      // the last finished search reached its goal

  virtual void SetMyBase(BinaryIBase& b);
  virtual void Initialize();
  virtual void ResetRoute();
  virtual bool CalcRoute(int start, int dest, int type);
  virtual bool CalcRoute(int start, int dest);
  virtual float getDistance();
  virtual void createRoute();
  virtual int TraceRoute();
  virtual void StepCreateRoute();
  virtual void StepCalcRoute(int start, int dest, int counter_thres);
  virtual void CustomInitialization(const std::string& Filename);
  virtual void CreateCustomInitFile(const std::string& Filename);
  virtual float CalcDistance(float lat1, float lon1, float lat2, float lon2) const {
    return DistanceHelpers::CalcDistanceH(lat1, lon1, lat2, lon2);
  }
  virtual int findnextcros(int nodeId, bool lr);

  routeType getRouteType() const { return rtype; }
  void setRouteType(routeType rt) { rtype = rt; }
  bool isSteprunning() const { return mStepRunning; }
  bool getStepResult() const { return !mStepRunning && mStepResult; }

  // Where the log lines go; tests replace it to read them.
  static inline std::function<void(const std::string&)> logSink;
  static void LOG(const std::string& line);
};
