#pragma once
// The short messages the player is shown: a refused action, a notice. Whoever shows them (the
// toast popup) subscribes at its set-up. Every toast is also written to the debug log as
// "toast: TEXT".
#include <string>

#include "engine/core/Callbacks.h"
#include "toolkit/singleton/Singleton.h"

namespace toolkit {

class Toasts : public SingletonSetting<Toasts> {
  public:
    engine::CallbackList<const std::string&> shown;
};

// Shows the text as a toast in the scene that runs now.
void showToast(const std::string& text);

}  // namespace toolkit
