#pragma once
// The drone's flight as the design data gives it: points relative to the start, passed through
// in equal times, on a smooth curve; fading in at the start and out at the end.
#include <vector>

#include "data/Tables.h"
#include "engine/core/Math.h"

namespace farm {

class DroneFlight {
  public:
    DroneFlight() = default;
    explicit DroneFlight(data::GiftData::Flight flight) : flight_(std::move(flight)) {}

    float seconds() const { return flight_.seconds; }
    float takenSpeed() const { return flight_.takenSpeed; }
    // Where the drone is `t` seconds into the flight (held at the ends), relative to the start.
    engine::Vec2 at(float t) const;
    // How visible it is then: 0 at the very start and end, 1 in between the fades.
    float alpha(float t) const;

  private:
    data::GiftData::Flight flight_;
};

}  // namespace farm
