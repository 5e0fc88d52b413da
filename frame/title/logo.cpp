#include "frame/title/logo.h"

#include "frame/title/mainmenu.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/render/frame_animator.h"
#include "platform/tween/tween.h"

using namespace eng;

void Logo::describe(Describer<Logo>& d) {
    d.method("StartLogo", &Logo::StartLogo);
    d.method("ScaleZeppit", &Logo::ScaleZeppit);
    d.method("ScaleQuillory", &Logo::ScaleQuillory);
    d.method("AnimHat", &Logo::AnimHat);
    d.method("LoadNextObject", &Logo::LoadNextObject);
    d.method("StartMenu", &Logo::StartMenu);
}

// The words are placed small in the scene; only the z scale is theirs to keep.
void Logo::pop_word(const char* word, const char* then) {
    tween::scale(find(word), {{"x", 1}, {"y", 1}, {"time", 0.5}, {"easetype", "easeOutElastic"}, {"oncomplete", then},
                              {"oncompletetarget", object_ref()}});
}

void Logo::StartLogo() { pop_word("Wimbo", "ScaleZeppit"); }
void Logo::ScaleZeppit() { pop_word("Zeppit", "ScaleQuillory"); }
void Logo::ScaleQuillory() { pop_word("Quillory", "AnimHat"); }

// A hat clip that loops never completes, and the menu never comes: the clip
// is made to play once.
void Logo::AnimHat() {
    auto& hat = find("HatAnim").get<FrameAnimator>();
    hat.play();
    hat.set_completed_method(*this, "LoadNextObject");
}

void Logo::LoadNextObject(FrameAnimator*, const std::string&) {
    tween::move(find("MainMenu"), {{"position", Vec3(0, 0, 0)}, {"easeType", "linear"}, {"time", 1},
                                   {"oncomplete", "StartMenu"}, {"oncompletetarget", object_ref()}});
}

void Logo::StartMenu() { find("Camera").get<mainmenu>().StartMenuObjects(); }
