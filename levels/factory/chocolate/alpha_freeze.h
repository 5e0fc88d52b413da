#pragma once
// The frost sheet of the chocolate factory. For now only the flag that the
// finger trigger (fingerDetect) writes: true while the finger is off the
// plate, false while it is over it. It is static so the trigger and the
// sheet, on different objects, share it.
#include "platform/core/component.h"

class Alpha_Freeze : public eng::Component {
public:
    static inline bool ColOk = false;
};
