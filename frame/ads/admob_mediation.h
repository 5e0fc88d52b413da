#pragma once
// The mediation component of the manager's object: it has no fields and
// does nothing when it starts or every frame (the consent flag goes to the
// SDK's mediation adapter from MobAdsNetwork::InitializeAds).
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AdmobMediation : public eng::Component {
public:
    static void describe(eng::Describer<AdmobMediation>&) {}
};
