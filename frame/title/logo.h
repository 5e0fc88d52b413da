#pragma once
// The maker's logo at launch: three words pop up one after the other, the
// hat animation plays, then the menu panel slides into view and the menu's
// own entrance starts again. Each step is the completion callback of the
// one before; the scene starts the first (StartLogo), nothing else does.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {
class FrameAnimator;
}

class Logo : public eng::Component {
public:
    static void describe(eng::Describer<Logo>& d);

    void StartLogo();
    void ScaleZeppit();
    void ScaleQuillory();
    void AnimHat();
    // The hat animator's completion; which animator and clip does not matter.
    void LoadNextObject(eng::FrameAnimator* animator, const std::string& clip);
    void StartMenu();

private:
    // Scales the named word up to full size, then calls `then` on us.
    void pop_word(const char* word, const char* then);
};
