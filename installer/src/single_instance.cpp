/*
 * Claims the named instance guard; any result but AlreadyRunning, failures included, counts as
 * acquired.
 */
#include "corvane/installer/single_instance.h"

namespace corvane::installer {

bool SingleInstanceGuard::Acquire() {
  return guard_.Acquire(kInstanceGuardName) != platform::InstanceGuard::Result::AlreadyRunning;
}

}  // namespace corvane::installer
