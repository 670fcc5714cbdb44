/*
 * Looks up the settings that the current runtime holds.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/core/Runtime.h"

namespace engine::device {

DeviceInfo& DeviceInfo::Current() { return Runtime::Current().Single<DeviceInfo>(); }

}
