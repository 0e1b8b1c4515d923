#pragma once
// Pooled items that can be active yet not count as on the field (an egg on its way to the
// basket, for one).

namespace toolkit {

class PoolChildCheck {
  public:
    virtual ~PoolChildCheck() = default;
    virtual bool poolEnable() = 0;
};

}  // namespace toolkit
