#include "platform/native/native.h"

#include "platform/native/adverts.h"
#include "platform/native/dialogs.h"

namespace plat::native {

void nativeFrame(long frame, double realTime) {
  Dialogs::instance().onFrame(frame, realTime);
  AdNetwork::onFrame(realTime);
}

}  // namespace plat::native
