// SPDX-License-Identifier: MIT
#pragma once
// A charge that lies where it was dropped. It explodes when a victim of the
// other side, a breakable, a brick wall or a barrel touches it, or when its
// fuse runs out; the ground and its own side's tanks leave it lying.
#include "weapons/BaseBullet.hpp"

namespace treadfire {

class Mine : public BaseBullet {
public:
    float destroyAfterSeconds = 5.0f;  // fuse, seconds of scaled time

    engine::Sequence ExplodeAfterSeconds();

    void on_enable() override;
    void on_contact_begin(const engine::Collision& c) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace treadfire
