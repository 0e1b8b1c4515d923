#pragma once
// One-time set-up of a menu or popup, run by the InitParent above it when the scene starts.

namespace toolkit {

class I_Init {
  public:
    virtual ~I_Init() = default;
    virtual void init() = 0;
};

}  // namespace toolkit
