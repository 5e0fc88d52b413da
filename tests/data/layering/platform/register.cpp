#include "platform/register.h"

#include "platform/ads/ad_sdk.h"
#include "platform/render/ui.h"
