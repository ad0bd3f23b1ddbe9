// The forecast service's reply, read as the weather task reads it (the in-memory
// reader the task hands the reply's text to, with the controller's icon codes),
// then turned into what the weather bar shows of each period.
#include "fuzz/fuzz_target.h"
#include "mainscreen/ma.h"
#include "poi/weather.h"

TARVOLEN_FUZZ_TARGET(weather) {
  static const std::shared_ptr<ma> app = std::make_shared<ma>();
  std::vector<maRecords::weather> periods;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (forecast::readForecast(text, app->wref, periods) != forecast::Reply::Ok) return 0;
  for (const maRecords::weather& w : periods) {
    (void)mh::m2b(static_cast<float>(w.windSpeed));
    (void)forecast::periodTime(w._from);
  }
  return 0;
}
